// The sprite pictures: loaded on first use, released by a sweep that finds them unused, loaded again after.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/gl/PictureLibrary.h"
#include "platform/render/gl/PngFile.h"
#include "tests/store/TempDir.h"
#include "tests/support/GlTestWindow.h"

namespace platform {
namespace {

class PictureLibraryTest : public testing_support::GlTestWindow {
protected:
    void SetUp() override {
        GlTestWindow::SetUp();
        if (IsSkipped()) {
            return;
        }
        Log::SetEcho(false);
        for (const char* name : {"coin", "star"}) {
            std::string error;
            ASSERT_TRUE(PngFile::Write(folder_.Path() / (std::string(name) + ".png"),
                                       PngImage{1, 1, {255, 255, 255, 255}}, error))
                << error;
        }
        std::ofstream(folder_.Path() / "broken.png") << "not a picture";
        library_ = std::make_unique<PictureLibrary>(folder_.Path());
    }
    void TearDown() override { library_.reset(); }  // while the context is still current

    static int Warnings() {
        int count = 0;
        for (const LogLine& line : Log::Lines()) {
            count += line.level == LogLevel::Warning ? 1 : 0;
        }
        return count;
    }

    TempDir folder_;
    std::unique_ptr<PictureLibrary> library_;
};

TEST_F(PictureLibraryTest, ASweepReleasesThePicturesNotAskedForAndTheyLoadAgainWhenAsked) {
    ASSERT_NE(library_->Find("coin"), nullptr);
    ASSERT_NE(library_->Find("star"), nullptr);
    EXPECT_EQ(library_->Find("broken"), nullptr);
    EXPECT_EQ(Warnings(), 1);

    library_->BeginSweep();
    EXPECT_NE(library_->Find("coin"), nullptr);
    library_->EndSweep();
    EXPECT_TRUE(library_->IsLoaded("coin"));
    EXPECT_FALSE(library_->IsLoaded("star"));

    library_->BeginSweep();
    library_->EndSweep();
    EXPECT_FALSE(library_->IsLoaded("coin")) << "nothing was asked for in that sweep";
    EXPECT_NE(library_->Find("star"), nullptr);
    EXPECT_TRUE(library_->IsLoaded("star"));
    EXPECT_EQ(library_->Find("broken"), nullptr);
    EXPECT_EQ(Warnings(), 1) << "a picture that failed is not read nor logged again";
}

TEST_F(PictureLibraryTest, PicturesAskedForOutsideASweepStay) {
    ASSERT_NE(library_->Find("coin"), nullptr);
    library_->EndSweep();
    EXPECT_TRUE(library_->IsLoaded("coin"));
    library_->BeginSweep();
    ASSERT_NE(library_->Find("star"), nullptr) << "a picture first loaded within the sweep";
    library_->EndSweep();
    EXPECT_TRUE(library_->IsLoaded("star"));
    EXPECT_FALSE(library_->IsLoaded("coin"));
}

}  // namespace
}  // namespace platform
