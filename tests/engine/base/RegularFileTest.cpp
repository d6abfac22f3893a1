// Nothing but a plain file is read or written: a FIFO, a folder or a link in its place is refused
// at once, naming the path, and never blocks.
#include "engine/base/RegularFile.hpp"

#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::RegularFile;

namespace {

// Builds one entry of each kind in a temporary folder. GoogleTest makes a new fixture for each
// test, so the writes in one test do not change what another reads.
class RegularFileTest : public ::testing::Test {
protected:
    RegularFileTest() {
        // The unnamed stream is destroyed at the end of the statement, which closes the file and
        // puts the text on disk.
        std::ofstream(Folder.path / "file") << "text";
        // Nothing opens the other end, so an ordinary blocking open of this FIFO would hang the
        // test instead of failing it.
        mkfifo((Folder.path / "fifo").c_str(), 0644);
        fs::create_directory(Folder.path / "folder");
        fs::create_symlink(Folder.path / "file", Folder.path / "link");
    }
    // Reads with a plain ifstream, so the result does not depend on the class under test. A file
    // that cannot be opened gives an empty string.
    std::string Contents(const std::string& name) {
        std::ifstream in(Folder.path / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Member initialisers run before the constructor body, which needs this path.
    zem::testsupport::TempFolder Folder{"regular-file"};
};

TEST_F(RegularFileTest, ReadsOnlyAPlainFile) {
    struct Case {
        const char* Name;
        RegularFile::Links Links;
        const char* Problem; // empty: read
    };
    const Case cases[] = {
        {"file", RegularFile::Links::Refuse, ""},
        {"link", RegularFile::Links::Follow, ""},
        {"link", RegularFile::Links::Refuse, "link is a symbolic link, which is not followed here"},
        {"fifo", RegularFile::Links::Refuse, "fifo is a FIFO, not a regular file"},
        {"folder", RegularFile::Links::Refuse, "folder is a folder, not a regular file"},
        {"missing", RegularFile::Links::Refuse, "missing cannot be read: No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto text = RegularFile::Read(Folder.path / c.Name, error, c.Links);
        if (*c.Problem == '\0') {
            EXPECT_EQ(text, "text") << c.Name << ": " << error;
        } else {
            EXPECT_FALSE(text) << c.Name;
            // Each expected message starts with the entry's name, so joining it to the folder
            // gives the full path followed by the reason.
            EXPECT_EQ(error, (Folder.path / c.Problem).string()) << c.Name;
        }
    }
}

TEST_F(RegularFileTest, WritesAFileOrADeviceButNeverThroughAFifoAFolderOrARefusedLink) {
    std::string error;
    for (const char* name : {"fifo", "folder"}) {
        EXPECT_EQ(RegularFile::OpenForWriting(Folder.path / name, RegularFile::Write::Truncate,
                                              RegularFile::Links::Follow, error),
                  -1);
        EXPECT_NE(error.find(name + std::string(" is a ")), std::string::npos) << error;
        EXPECT_FALSE(RegularFile::CheckWritable(Folder.path / name, error));
    }
    // Truncate is the telling mode here: had the link been followed, "file" would now be empty and
    // the next check would fail.
    EXPECT_EQ(RegularFile::OpenForWriting(Folder.path / "link", RegularFile::Write::Truncate,
                                          RegularFile::Links::Refuse, error),
              -1);
    EXPECT_EQ(Contents("file"), "text") << "the link's target is left alone";

    int fd = RegularFile::OpenForWriting(Folder.path / "file", RegularFile::Write::Append, RegularFile::Links::Refuse,
                                         error);
    ASSERT_GE(fd, 0) << error;
    // OpenForWriting returns a plain descriptor, which the caller must close. Append mode puts the
    // + after the existing text.
    ASSERT_EQ(write(fd, "+", 1), 1);
    close(fd);
    EXPECT_EQ(Contents("file"), "text+");
    fd = RegularFile::OpenForWriting(Folder.path / "new", RegularFile::Write::Truncate, RegularFile::Links::Refuse,
                                     error);
    ASSERT_GE(fd, 0) << error;
    close(fd);
    // A device is accepted for writing although it is not a regular file.
    fd = RegularFile::OpenForWriting("/dev/null", RegularFile::Write::Truncate, RegularFile::Links::Follow, error);
    EXPECT_GE(fd, 0) << error;
    // EXPECT_GE does not stop the test, so a failed open must be kept away from close.
    if (fd >= 0) close(fd);

    EXPECT_TRUE(RegularFile::CheckWritable(Folder.path / "unmade", error)) << error;
    EXPECT_FALSE(fs::exists(Folder.path / "unmade")) << "the check leaves nothing behind";
    // Here the parent folder is missing too, so the file could not be created; for "unmade" only
    // the file itself was absent.
    EXPECT_FALSE(RegularFile::CheckWritable(Folder.path / "no-folder" / "x", error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

} // namespace
