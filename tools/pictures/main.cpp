// tessel-pictures: draws every picture of the game into a folder, the same bytes every run.
#include "artwork.h"
#include "digits.h"
#include "encode.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace pictures;

namespace {

bool WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "tessel-pictures: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessel-pictures OUTDIR\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "tessel-pictures: cannot create %s: %s\n", folder.c_str(),
                     error.message().c_str());
        return 1;
    }

    const IndexedImage up = UpArrowPicture();
    bool written = WriteFile(folder / "BUTTON.bmp", EncodeIndexedBmp(TilePicture())) &&
                   WriteFile(folder / "UP.bmp", EncodeIndexedBmp(up)) &&
                   WriteFile(folder / "DOWN.bmp", EncodeIndexedBmp(FlippedTopToBottom(up)));
    // The glyphs' twins of twice the density take the name under which Qt looks them up for
    // such screens.
    for (int digit = 0; digit < 10 && written; ++digit) {
        const std::string name = "OR" + std::to_string(digit);
        written = WriteFile(folder / (name + ".bmp"), EncodeMonoBmp(DigitGlyph(digit, 1))) &&
                  WriteFile(folder / (name + "@2x.bmp"), EncodeMonoBmp(DigitGlyph(digit, 2)));
    }
    written = written &&
              WriteFile(folder / "BACKGROUND.bmp", EncodeIndexedBmp(BackgroundPicture())) &&
              WriteFile(folder / "ABOUT.bmp", EncodeRgbBmp(AboutPicture())) &&
              WriteFile(folder / "MAINICON.ico", EncodeIcon(IconPicture()));
    return written ? 0 : 1;
}
