// A deferred texture's CPU copy: painted when first needed, let go once the GPU holds the whole
// picture while it is still the fill's work, and painted again, the same, when asked for; a
// picture changed since (Update) keeps its pixels, and an Update of a picture not painted yet
// paints it first.
#include "engine/render/Texture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using engine::render::Texture;
using engine::render::TextureFormat;

engine::render::TexturePtr Gradient(int& paints) {
    return Texture::CreateDeferred(4, 2, TextureFormat::Alpha8, [&paints](std::span<std::uint8_t> pixels) {
        ++paints;
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 10);
    });
}

TEST(TextureTest, APaintedPictureGoesOnceUploadedAndComesBackTheSame) {
    int paints = 0;
    auto texture = Gradient(paints);
    EXPECT_FALSE(texture->ReleasePaintedPixels()) << "nothing painted yet";
    const std::vector<std::uint8_t> first(texture->Pixels().begin(), texture->Pixels().end());
    EXPECT_FALSE(texture->ReleasePaintedPixels()) << "not uploaded yet: the whole picture is still to go up";
    texture->MarkUploaded();
    EXPECT_TRUE(texture->ReleasePaintedPixels());
    EXPECT_FALSE(texture->HasPixels());
    const auto version = texture->Version();
    const std::vector<std::uint8_t> again(texture->Pixels().begin(), texture->Pixels().end());
    EXPECT_EQ(again, first);
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(texture->Version(), version) << "painting again is no change to upload";
}

TEST(TextureTest, AChangedPictureKeepsItsPixelsAndAnUpdatePaintsFirst) {
    int paints = 0;
    auto texture = Gradient(paints);
    const std::uint8_t one[1] = {255};
    texture->Update(1, 0, 1, 1, one);
    EXPECT_EQ(paints, 1) << "the update lands on the painted picture";
    EXPECT_EQ(texture->Pixels()[0], 0);
    EXPECT_EQ(texture->Pixels()[1], 255);
    EXPECT_EQ(texture->Pixels()[2], 20);
    texture->MarkUploaded();
    EXPECT_FALSE(texture->ReleasePaintedPixels()) << "the fill would no longer make these pixels";
    EXPECT_TRUE(texture->HasPixels());
    // Plain textures keep their pixels too.
    auto plain = Texture::CreateBlank(2, 2, TextureFormat::Rgba8);
    plain->MarkUploaded();
    EXPECT_FALSE(plain->ReleasePaintedPixels());
}

} // namespace
