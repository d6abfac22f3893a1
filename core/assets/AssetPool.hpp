#pragma once
// AssetPool: the same as TemplatePool, keyed by asset text keys (its factory is an AssetFactory).
//
// Not used by the game yet, and kept, with the AssetFactory it stands on (see there).
#include "core/assets/FactoryObjectPool.hpp"

#include <string>

namespace zem::core::assets {

class AssetPool : public FactoryObjectPool<std::string> {};

} // namespace zem::core::assets
