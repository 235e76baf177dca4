// The committed pictures in resources/pictures are exactly what tessel-pictures draws now.
#include "tests/support/run_command.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<char> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
        if (drawn.size() != kept.size())
            continue;
        size_t first = 0;
        while (first < drawn.size() && drawn[first] == kept[first])
            ++first;
        EXPECT_EQ(first, drawn.size()) << name << " differs from byte " << first
                                       << "; rerun tessel-pictures resources/pictures";
    }
}

} // namespace
