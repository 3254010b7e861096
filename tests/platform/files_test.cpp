/*
 * Tests how Folder finds, opens and removes files by names in any case, and how TextReader splits
 * lines, on real temporary folders. Files are made and deleted both through Folder and behind its
 * back, so the names it remembers are checked against the disk. The host's file system must tell
 * upper from lower case, because X and x exist side by side.
 */
#include <sys/stat.h>

#include "platform/folder.h"
#include "platform/text_stream.h"
#include "support/simulation.h"

namespace vorlan::test {
namespace {

TEST(Folder, FindsANameInAnyCaseAndPrefersTheExactOne) {
    const TemporaryFolder disk;
    std::filesystem::create_directory(disk.path / "Data");
    for (const char* name : {"taps.prm", "X", "x", "Data/a.dev"}) disk.write(name, "");
    const Folder folder(host_file_system(), disk.path);

    EXPECT_EQ(folder.locate("TAPS.PRM  "), disk.path / "taps.prm");
    EXPECT_EQ(folder.locate("x"), disk.path / "x");
    EXPECT_EQ(folder.locate("DATA\\A.DEV"), disk.path / "Data/a.dev");
    // The folder exists and takes its spelling from the disk; the file does not and keeps the case
    // it was asked for.
    EXPECT_EQ(folder.locate("data/New.PRM"), disk.path / "Data/New.PRM");
    EXPECT_TRUE(folder.same_file("data/../TAPS.PRM", "taps.prm"));
    EXPECT_FALSE(folder.same_file("x", "taps.prm"));
}

// A new file would cost as much as there are files in the folder if each one had to be looked for among them.
TEST(Folder, ReadsItsNamesOnceWhileOnlyItChangesThem) {
    const TemporaryFolder disk;
    for (int n = 0; n < 1000; ++n) disk.write("Other." + std::to_string(n), "");
    const Folder folder(host_file_system(), disk.path);
    FolderOpenings openings(disk.path);

    for (int n = 0; n < 100; ++n) {
        const std::string name = "data." + std::to_string(n);
        folder.remove(name);
        folder.open(name, OpenMode::update)->close();
        EXPECT_EQ(folder.locate(to_upper(name)), disk.path / name);
        // Half of the new files go again, which leaves 50 beside the 1000 others.
        if (n % 2) folder.remove(name);
        EXPECT_EQ(folder.locate("OTHER." + std::to_string(n)), disk.path / ("Other." + std::to_string(n)));
    }
    EXPECT_EQ(openings.count(), 1);
    EXPECT_EQ(disk.names().size(), 1050);
}

TEST(Folder, SeesWhatOthersChangeInItsFolder) {
    const TemporaryFolder disk;
    const Folder folder(host_file_system(), disk.path);
    EXPECT_EQ(folder.locate("TAPS.PRM"), disk.path / "TAPS.PRM");
    disk.write("taps.prm", "");
    EXPECT_EQ(folder.locate("TAPS.PRM"), disk.path / "taps.prm");

    // Of names alike but for case, the first in byte order wins, whoever made or deleted them.
    folder.open("Ab", OpenMode::replace)->close();
    disk.write("aB", "");
    // Upper case precedes lower case in bytes, so the order is AB, Ab, aB.
    EXPECT_EQ(folder.locate("AB"), disk.path / "Ab");
    std::filesystem::remove(disk.path / "Ab");
    EXPECT_EQ(folder.locate("AB"), disk.path / "aB");
    disk.write("AB", "");
    EXPECT_EQ(folder.locate("ab"), disk.path / "AB");
    // No name matches exactly, so this deletes the one that locate found, AB.
    folder.remove("ab");
    EXPECT_EQ(folder.locate("ab"), disk.path / "aB");

    std::filesystem::create_directory(disk.path / "Data");
    disk.write("Data/x.dev", "");
    EXPECT_EQ(folder.locate("data/X.DEV"), disk.path / "Data/x.dev");
    std::filesystem::remove_all(disk.path / "Data");
    std::filesystem::create_directory(disk.path / "DATA");
    disk.write("DATA/X.dev", "");
    EXPECT_EQ(folder.locate("data/X.DEV"), disk.path / "DATA/X.dev");
}

TEST(Folder, RefusesWhatIsNoPlainFile) {
    const TemporaryFolder disk;
    disk.write("a", "keep");
    // A plain open for reading waits until a pipe has a writer, so without a refusal the test
    // would hang.
    ASSERT_EQ(mkfifo((disk.path / "pipe").c_str(), 0600), 0);
    const Folder folder(host_file_system(), disk.path);

    for (const char* name : {"pipe", ".", "/dev/zero"})
        EXPECT_THROW(folder.open(name, OpenMode::read), FileError);
    EXPECT_THROW(folder.open("pipe", OpenMode::replace), FileError);
    // Cut at its zero byte, as a C string is, this name would be a, and the file would be deleted.
    folder.remove(std::string_view("a\0b", 3));
    EXPECT_TRUE(disk.exists("a"));
}

TEST(TextReader, EndsALineAtAnyTerminator) {
    const TemporaryFolder disk;
    const std::string long_line(16383, 'x');  // puts the CR and the LF into different buffers
    // CR LF ends one line, as does a CR or LF alone, so the two LFs enclose an empty line. The
    // last line needs no terminator.
    disk.write("t", long_line + "\r\nb\rc\n\nd");
    TextReader reader(host_file_system().open(disk.path / "t", OpenMode::read));

    std::vector<std::string> lines;
    while (const auto line = reader.read_line()) lines.push_back(*line);
    EXPECT_THAT(lines, ::testing::ElementsAre(long_line, "b", "c", "", "d"));
}

}  // namespace
}  // namespace vorlan::test
