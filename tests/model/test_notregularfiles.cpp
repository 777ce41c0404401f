// Every reader of the program refuses a file that is not a regular file, at once and with its
// message: a FIFO without a writer would block it forever, a device never ends.
#include "applicationdata.h"
#include "bytebuffer.h"
#include "childrun.h"
#include "fileutil.h"
#include "formatfiles.h"
#include "formats/contextpreset.h"
#include "formats/profileparser.h"
#include "formats/sourcebundle.h"
#include "formats/structurereader.h"
#include "formats/visparser.h"
#include "keptfile.h"
#include "outputtext.h"
#include "sourceorigin.h"
#include "syntaxdata.h"
#include "textbuffer.h"
#include "treebuilder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <string>

namespace {

using Read = std::function<std::string(const std::string& path)>;

// A reader, and the message it gives for a path that is no regular file.
struct ReaderCase
{
    const char* name;
    Read read;     // answers the message it gives
    Read expected; // the message it must give
};

Read says(const std::string& message)
{
    return [message](const std::string&) { return message; };
}

// The text of a column whose file is the path: the column control logs why it opens none.
std::string openColumn(const std::string& path)
{
    qelApplicationData data;
    TreeBuilder trees(path.c_str(), 1);
    qelSyntaxData record(trees.includeRoot(), trees.syntaxRoot(), qelSourceOrigin());
    trees.release();
    if (data.columnControl.addColumn(&record, record.getIncludeRoot()))
        return "opened";
    return outputText.getLines().empty() ? "" : outputText.getLines().back();
}

std::string loadFromBundle(const std::string& path)
{
    std::string failure;
    std::unique_ptr<qelTextBuffer> text(
        qelSourceOrigin(path.c_str()).loadSource("a.cpp", &failure));
    return text ? "loaded" : failure;
}

std::string readBundle(const std::string& path)
{
    const std::shared_ptr<const qelKeptFile> bundle = qelKeptFile::open(path);
    std::unique_ptr<qelByteBuffer> bytes(qelSourceBundleReader::readBundledFile(*bundle, "a.cpp"));
    if (bytes)
        bytes->free();
    return bundle->isNotRegular() ? kNotRegularFile : "not refused";
}

template <class Parser> std::string parseList(const std::string& path)
{
    Parser parser;
    return parseQuietly(parser, path) ? "parsed" : parser.getMessage();
}

std::string loadPreset(const std::string& path)
{
    qelContextPreset preset;
    return preset.load(path.c_str()) ? "loaded" : preset.getRefusal();
}

std::string readStructure(const std::string& path)
{
    qelStructureReader reader;
    std::unique_ptr<qelSyntaxData> record(reader.read(nullptr, path.c_str(), nullptr));
    if (record)
        return "read";
    EXPECT_EQ(structureMessages.back(), reader.getRefusal());
    return reader.getRefusal();
}

const std::string kScannerRefusal =
    "line 1, column 1: scanner initialization failed: not a regular file";

const ReaderCase kReaders[] = {
    {"text of a column", openColumn,
     [](const std::string& path) {
         return "cannot open \"" + path + "\": it is not a regular file\n";
     }},
    {"text from a source bundle", loadFromBundle,
     [](const std::string& path) {
         return "its source bundle \"" + path + "\" is not a regular file";
     }},
    {"source bundle", readBundle, says(kNotRegularFile)},
    {"colour profile", parseList<qelColorProfileParser>, says(kScannerRefusal)},
    {"visualisation list", parseList<qelVisFileParser>, says(kScannerRefusal)},
    {"context preset", loadPreset, says(kNotRegularFile)},
    {"structure file", readStructure, says(kNotRegularFile)},
};

// Runs the read on a thread of its own, so that a read that blocks fails the test instead of
// hanging it: a writer that comes and goes lets a read blocked on a FIFO end.
std::string readWithoutBlocking(const Read& read, const std::string& path)
{
    std::future<std::string> result = std::async(std::launch::async, read, path);
    if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the read blocked";
        int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            close(writer);
    }
    return result.get();
}

// A listening socket bound to the path, closed at the end.
class SocketFile
{
public:
    explicit SocketFile(const std::string& path) : socketFd(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        EXPECT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0)
            << path;
    }
    ~SocketFile() { close(socketFd); }
    SocketFile(const SocketFile&) = delete;
    SocketFile& operator=(const SocketFile&) = delete;

private:
    int socketFd;
};

TEST(FilesThatAreNotFiles, EveryReaderRefusesThemAtOnceWithItsMessage)
{
    ScratchDir dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = dir.file("socket");
    SocketFile socketFile(socketPath);
    const std::string directory = dir.file("directory");
    ASSERT_EQ(mkdir(directory.c_str(), 0700), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero"), socketPath, directory}) {
        for (const ReaderCase& reader : kReaders) {
            SCOPED_TRACE(std::string(reader.name) + " of " + path);
            EXPECT_EQ(readWithoutBlocking(reader.read, path), reader.expected(path));
        }
    }
}

// A text or a bundle that cannot be opened says the system's reason, also a text that the
// process has no descriptor left for; a file without a name says so.
TEST(FilesThatAreNotFiles, AColumnThatCannotBeReadSaysSo)
{
    ScratchDir dir;
    EXPECT_EQ(openColumn(dir.file("missing.cpp")),
              "cannot open \"" + dir.file("missing.cpp") +
                  "\": its text cannot be read: " + std::strerror(ENOENT) + "\n");
    const std::string source = dir.write("a.cpp", "int a;\n");
    EXPECT_EQ(answerOfChild([&source] {
                  const rlimit few{64, 64};
                  setrlimit(RLIMIT_NOFILE, &few);
                  while (open("/dev/null", O_RDONLY) >= 0) {
                  }
                  return openColumn(source);
              }),
              "cannot open \"" + source + "\": its text cannot be read: " + std::strerror(EMFILE) +
                  "\n");
    EXPECT_EQ(loadFromBundle(dir.file("missing.source")),
              "its source bundle \"" + dir.file("missing.source") +
                  "\" cannot be opened: No such file or directory");
    std::string failure;
    EXPECT_EQ(qelSourceOrigin().loadSource(nullptr, &failure), nullptr);
    EXPECT_EQ(failure, "it has no name");
}

} // namespace
