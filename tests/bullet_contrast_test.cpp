// Every bullet must stay easy to see over whatever the background shows,
// the bright vortex of a stage's end included. A bullet reads when its
// outline or the ring just inside it stands out from the pixels around it,
// so for every background colour the better of the two counts, each ring
// by its weakest colour. Contrast is the WCAG ratio of relative
// luminances, (lighter + 0.05) / (darker + 0.05); 3:1 is the least for
// shapes that must be made out at a glance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/png_decode.h"

namespace {

constexpr double kLeastContrast = 3.0;
constexpr std::uint32_t kKey = 0xFF00FF00;
// Bullets are drawn as pixel art of 2 x 2 texels a pixel.
constexpr int kArtScale = 2;

// The vortex (256 texels across) is drawn 700 pixels across about the
// playfield's centre; the farthest playfield corner is 328.3 pixels away,
// 120.1 texels. A texel more allows for sampling at any angle.
constexpr double kVortexCentre = 127.5;
constexpr double kVortexSeenRadius = 121.5;

double linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(std::uint32_t argb) {
  return 0.2126 * linear(argb >> 16 & 0xFF) + 0.7152 * linear(argb >> 8 & 0xFF) +
         0.0722 * linear(argb & 0xFF);
}

double contrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

luna_internal::Picture load(const char* name) {
  luna_internal::Picture picture;
  std::string reason;
  const std::string path = std::string(VELQUOR_ASSET_SOURCE_DIR) + "/texture/" + name;
  EXPECT_TRUE(luna_internal::load_png_file(path, luna_internal::PngLimits(), picture, reason))
      << path << ": " << reason;
  return picture;
}

std::uint32_t texel(const luna_internal::Picture& p, int x, int y) {
  return p.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                static_cast<std::size_t>(x)];
}

// The luminances of the outline (art pixels next to the transparent key)
// and of the rim (art pixels next to the outline) of one bullet region.
struct Rings {
  std::set<double> outline;
  std::set<double> rim;
};

Rings rings_of(const luna_internal::Picture& parts, int x0, int y0, int w, int h) {
  const int aw = w / kArtScale;
  const int ah = h / kArtScale;
  const auto art = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= aw || y >= ah) return kKey;
    return texel(parts, x0 + x * kArtScale, y0 + y * kArtScale);
  };
  const auto touches = [&](int x, int y, auto&& is) {
    return is(x - 1, y) || is(x + 1, y) || is(x, y - 1) || is(x, y + 1);
  };
  const auto is_key = [&](int x, int y) { return art(x, y) == kKey; };
  const auto is_outline = [&](int x, int y) { return !is_key(x, y) && touches(x, y, is_key); };
  Rings rings;
  for (int y = 0; y < ah; ++y) {
    for (int x = 0; x < aw; ++x) {
      if (is_key(x, y)) continue;
      if (is_outline(x, y))
        rings.outline.insert(luminance(art(x, y)));
      else if (touches(x, y, is_outline))
        rings.rim.insert(luminance(art(x, y)));
    }
  }
  return rings;
}

// The luminance of every background pixel a bullet may lie over: with the
// vortex fully faded in (late in a stage), and with no vortex at all.
std::set<double> vortex_luminances(const luna_internal::Picture& background) {
  std::set<double> seen;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      const double r = std::hypot(x - kVortexCentre, y - kVortexCentre);
      if (r <= kVortexSeenRadius) seen.insert(luminance(texel(background, 256 + x, y)));
    }
  }
  return seen;
}

std::set<double> sky_luminances(const luna_internal::Picture& background) {
  std::set<double> seen;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) seen.insert(luminance(texel(background, x, y)));
  return seen;
}

double weakest(const std::set<double>& ring, double behind) {
  double least = 1e9;
  for (double l : ring) least = std::min(least, contrast(l, behind));
  return least;
}

// The least, over every background, of the better of outline and rim.
double least_contrast(const Rings& rings, const std::set<double>& backgrounds) {
  double least = 1e9;
  for (double behind : backgrounds)
    least = std::min(least, std::max(weakest(rings.outline, behind), weakest(rings.rim, behind)));
  return least;
}

// The same over every luminance at all: the two rings meet where their
// contrasts with the background are equal, at the geometric mean.
double least_contrast_anywhere(const Rings& rings) {
  const double darkest_light = *std::min_element(rings.rim.begin(), rings.rim.end());
  const double lightest_dark = *std::max_element(rings.outline.begin(), rings.outline.end());
  return std::sqrt(contrast(darkest_light, lightest_dark));
}

struct Bullet {
  const char* name;
  int x, y, w, h;
};

TEST(BulletContrast, EveryBulletStandsOutFromTheBackgroundWithAndWithoutTheVortex) {
  const luna_internal::Picture parts = load("parts01.png");
  const luna_internal::Picture background = load("background.png");
  ASSERT_EQ(parts.width, 64);
  ASSERT_EQ(background.width, 512);
  ASSERT_EQ(background.height, 256);
  const std::set<double> vortex = vortex_luminances(background);
  const std::set<double> sky = sky_luminances(background);
  const Bullet bullets[] = {
      {"needle", 16, 32, 16, 32}, {"small round", 0, 32, 16, 16}, {"large orb", 32, 32, 32, 32}};
  for (const Bullet& b : bullets) {
    const Rings rings = rings_of(parts, b.x, b.y, b.w, b.h);
    ASSERT_FALSE(rings.outline.empty()) << b.name;
    ASSERT_FALSE(rings.rim.empty()) << b.name;
    const double over_vortex = least_contrast(rings, vortex);
    const double over_sky = least_contrast(rings, sky);
    std::ostringstream line;
    line << std::fixed << std::setprecision(2) << b.name << ": least contrast " << over_vortex
         << ":1 over the full vortex, " << over_sky << ":1 over the sky, "
         << least_contrast_anywhere(rings) << ":1 over any background\n";
    std::cout << line.str();
    EXPECT_GE(over_vortex, kLeastContrast) << b.name;
    EXPECT_GE(over_sky, kLeastContrast) << b.name;
  }
}

}  // namespace
