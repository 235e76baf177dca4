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
        std::fprintf(stderr, "tessel-pictures: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

// The program's icon, as Windows takes it for the executable and, with the same pixels, as a
// PNG that the program gives its windows: Qt reads that one far faster than an icon file.
bool WriteIcon(std::filesystem::path stem, const IndexedImage& icon) {
    std::filesystem::path png = stem;
    return WriteFile(stem += ".ico", EncodeIcon(icon)) &&
           WriteFile(png += ".png", EncodePng(IconColours(icon)));
}

// Every picture at one density. A finer set takes Qt's "@2x" or "@3x" before the extension,
// the name under which Qt looks a picture up for screens of that density. The program's icon
// comes at 32 and 64 pixels only: the window system scales it to the size it shows it at.
bool WritePictures(const std::filesystem::path& folder, int scale) {
    const std::string suffix = scale == 1 ? "" : "@" + std::to_string(scale) + "x";
    const auto file = [&](const std::string& name, const char* extension) {
        return folder / (name + suffix + extension);
    };
    const IndexedImage up = UpArrowPicture(scale);
    bool written = WriteFile(file("BUTTON", ".bmp"), EncodeIndexedBmp(TilePicture(scale))) &&
                   WriteFile(file("UP", ".bmp"), EncodeIndexedBmp(up)) &&
                   WriteFile(file("DOWN", ".bmp"), EncodeIndexedBmp(FlippedTopToBottom(up)));
    for (int digit = 0; digit < 10 && written; ++digit)
        written = WriteFile(file("OR" + std::to_string(digit), ".bmp"),
                            EncodeMonoBmp(DigitGlyph(digit, scale)));
    return written &&
           WriteFile(file("BACKGROUND", ".bmp"), EncodeIndexedBmp(BackgroundPicture(scale))) &&
           WriteFile(file("ABOUT", ".bmp"), EncodeRgbBmp(AboutPicture(scale))) &&
           (scale > 2 || WriteIcon(file("MAINICON", ""), IconPicture(scale)));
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
        std::fprintf(stderr, "tessel-pictures: cannot create %s: %s\n", folder.string().c_str(),
                     error.message().c_str());
        return 1;
    }

    bool written = WritePictures(folder, 1) && WritePictures(folder, 2) && WritePictures(folder, 3);
    // The desktop's icons, each drawn at its own size; the build installs them with the hicolor
    // theme.
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        written = written && WriteFile(folder / ("ICON" + std::to_string(size) + ".png"),
                                       EncodePng(DesktopIconPicture(size)));
    }
    return written ? 0 : 1;
}
