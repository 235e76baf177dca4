// The committed pictures in resources/pictures are exactly what tessel-pictures draws now.
#include "tests/support/run_command.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// In one read: byte by byte through stream iterators, the 4 MB of pictures take seconds in an
// unoptimised build under the sanitizers.
std::vector<char> ReadAll(const fs::path& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    std::vector<char> bytes(error ? 0 : size);
    std::ifstream(path, std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()));
    return bytes;
}

std::set<std::string> FileNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A fresh folder of its own, removed again at the end of the test.
class FreshFolder {
public:
    // A name nobody holds: creating a folder that exists fails.
    FreshFolder() {
        std::random_device random;
        std::error_code error;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const fs::path path =
                fs::temp_directory_path(error) / ("tessel-pictures-" + std::to_string(random()));
            if (!error && fs::create_directory(path, error))
                path_ = path;
        }
    }
    ~FreshFolder() {
        if (!path_.empty())
            fs::remove_all(path_);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Pins a change to the generator that was not followed by regenerating the committed files,
// and a committed file edited by hand; the generator's output must not depend on anything but
// its code, so it also pins any randomness or state leaking into it.
TEST(PicturesInStep, GeneratorRedrawsEveryCommittedFileByteForByte) {
    const FreshFolder folder;
    ASSERT_FALSE(folder.Path().empty()) << "cannot create a temporary folder";
    const tessel::support::TRun run = tessel::support::RunProgram(
        TESSEL_PICTURES_GENERATOR, tessel::support::Quoted(folder.Path()));
    ASSERT_EQ(run.Status, 0) << run.Output;

    const fs::path committed = TESSEL_PICTURES_DIR;
    const std::set<std::string> names = FileNames(committed);
    EXPECT_EQ(FileNames(folder.Path()), names) << "the generator writes other files than "
                                                  "resources/pictures holds";
    ASSERT_EQ(names.size(), 56u);
    for (const std::string& name : names) {
        const std::vector<char> drawn = ReadAll(folder.Path() / name);
        const std::vector<char> kept = ReadAll(committed / name);
        EXPECT_EQ(drawn.size(), kept.size()) << name << " differs in size";
        if (drawn.size() != kept.size() || drawn == kept) // the one memcmp, when they are alike
            continue;
        const auto first = std::mismatch(drawn.begin(), drawn.end(), kept.begin()).first;
        ADD_FAILURE() << name << " differs from byte " << first - drawn.begin()
                      << "; rerun tessel-pictures resources/pictures";
    }
}

} // namespace
