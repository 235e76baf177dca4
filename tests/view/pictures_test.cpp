// Loading and releasing the field's pictures: names, order, each destroyed once.
#include "view/pictures.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using namespace tessel;

namespace {

// Records what happens to pictures while it lives.
class PictureJournal {
public:
    PictureJournal() {
        TBitmap::Observer = [this](TBitmap::TEvent event, const TBitmap& bitmap) {
            switch (event) {
            case TBitmap::TEvent::Created:
                Created.push_back(&bitmap);
                break;
            case TBitmap::TEvent::Loaded:
                Loaded.push_back(bitmap.Name());
                break;
            case TBitmap::TEvent::TwinLoaded:
            case TBitmap::TEvent::TripleLoaded:
                Twins.push_back(bitmap.Name());
                break;
            case TBitmap::TEvent::OrdinaryLoaded:
                break;
            case TBitmap::TEvent::Destroyed:
                Destroyed.push_back(&bitmap);
                break;
            }
        };
    }
    ~PictureJournal() { TBitmap::Observer = nullptr; }

    std::vector<const TBitmap*> Created, Destroyed;
    QStringList Loaded, Twins;
};

const QStringList LoadOrder = {"Up",  "Down", "Button", "Or0", "Or1", "Or2", "Or3",
                               "Or4", "Or5",  "Or6",    "Or7", "Or8", "Or9"};

} // namespace

TEST(Pictures, LoadInOrderAndReleaseEachOnceInTheSameOrder) {
    PictureJournal journal;
    TPictures pictures;
    LoadPictures(pictures);
    EXPECT_TRUE(pictures.Loaded());
    EXPECT_EQ(journal.Loaded, LoadOrder);
    EXPECT_TRUE(journal.Twins.isEmpty())
        << "denser pictures are loaded only for screens that need them";
    ASSERT_EQ(journal.Created.size(), 13U);
    EXPECT_EQ(journal.Created[0], pictures.UpBitmap.get());
    EXPECT_EQ(journal.Created[2], pictures.TileBitmap.get());
    EXPECT_EQ(journal.Created[12], pictures.DigitBitmaps[9].get());

    ReleasePictures(pictures);
    EXPECT_EQ(journal.Destroyed, journal.Created);
    EXPECT_FALSE(pictures.Loaded());
    EXPECT_EQ(pictures.UpBitmap, nullptr);
    EXPECT_EQ(pictures.DigitBitmaps[9], nullptr);

    ReleasePictures(pictures); // a second release finds nothing to destroy
    EXPECT_EQ(journal.Destroyed.size(), 13U);
}

// A partly loaded set releases just what it has.
TEST(Pictures, ReleaseSkipsMissingPictures) {
    PictureJournal journal;
    TPictures pictures;
    pictures.TileBitmap = std::make_unique<TBitmap>();
    pictures.DigitBitmaps[4] = std::make_unique<TBitmap>();
    ReleasePictures(pictures);
    EXPECT_EQ(journal.Destroyed, journal.Created);
}

TEST(Pictures, SizesComeFromThePictures) {
    TPictures pictures;
    LoadPictures(pictures);
    EXPECT_EQ(pictures.TileBitmap->Width(), 40);
    EXPECT_EQ(pictures.TileBitmap->Height(), 40);
    for (const auto* arrow : {pictures.UpBitmap.get(), pictures.DownBitmap.get()}) {
        EXPECT_EQ(arrow->Width(), 24);
        EXPECT_EQ(arrow->Height(), 41);
    }
    const int32_t widths[] = {15, 7, 15, 16, 15, 16, 16, 16, 17, 16};
    for (int digit = 0; digit < DigitCount; ++digit) {
        EXPECT_EQ(pictures.DigitBitmaps[digit]->Width(), widths[digit]) << digit;
        EXPECT_EQ(pictures.DigitBitmaps[digit]->Height(), 23) << digit;
    }
}

// Names match without regard to case; a name that is not built in says which one.
TEST(Pictures, NamesIgnoreCaseAndMissingOnesAreNamed) {
    for (const char* name : {"Up", "UP", "up", "Or7", "OR7", "or7", "bUtToN", "Background"}) {
        TBitmap bitmap;
        EXPECT_NO_THROW(bitmap.LoadFromResourceName(name)) << name;
        EXPECT_GT(bitmap.Width(), 0) << name;
    }
    TBitmap bitmap;
    try {
        bitmap.LoadFromResourceName("Or10");
        FAIL() << "a missing picture loaded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Or10"), std::string::npos) << error.what();
    }
    for (const char* name : {"", "../UP", "UP.bmp", "/bitmaps/UP"})
        EXPECT_THROW(bitmap.LoadFromResourceName(name), std::runtime_error) << name;
    EXPECT_EQ(bitmap.Width(), 0);
}
