#pragma once
#include <filesystem>

namespace engine::device {

// The per-user folder for the preference store and logs when the command line names none:
// SDL's pref path for "ZemWorks"/"Quellar3D" (on Linux $XDG_DATA_HOME/ZemWorks/Quellar3D/, else
// ~/.local/share/ZemWorks/Quellar3D/), created if missing. Falls back to "./quellar3d-data" with
// an error log line when SDL cannot name or create one.
std::filesystem::path DefaultDataFolder();

} // namespace engine::device

namespace engine::device {

// Called after something was written to the data folder (the store's save). Natively there is
// nothing left to do: the store's own commit is durable on disk. In a browser the folder is in
// memory, backed by IndexedDB: the page copies it there now (Module.quellarPersist), so a tab
// closed right after a save loses nothing.
void DataFolderWritten();

// Whether files the game can make again (the sound cache, megabytes of samples) belong in the
// data folder. Natively they do: reading them back is cheaper than making them. In a browser the
// whole folder is held in memory and copied to IndexedDB at every save, which a cache would make
// slow and heavy; there the sounds are made again, spread over frames.
bool DataFolderHoldsCaches();

} // namespace engine::device
