/*
 * Draws the ship, alien, burst and saucer and outlines each before handing it back. Three of them
 * come from letter tables: FromRows takes the rows, the palette that gives each letter its colour,
 * and the caller's key, and the left half is mirrored. The burst is plotted by code instead, from
 * a generator with a fixed seed that lives only for the call.
 */
#include "sprites.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "rng.h"

namespace assetgen {

namespace {

// Case matters in the rows: 'C' is CYAN but 'c' is CYAN_DARK. The '.' has no entry in either
// palette.
const std::vector<PaletteEntry> player_colours = {
    {'W', WHITE}, {'I', ICE}, {'C', CYAN}, {'c', CYAN_DARK}, {'B', BLUE}, {'N', NAVY},
};

const std::vector<PaletteEntry> enemy_colours = {
    {'M', MAGENTA}, {'m', MAGENTA_DARK}, {'P', PINK},     {'A', ACID},  {'K', INK},
    {'R', RED},     {'r', RED_DARK},     {'O', ORANGE},   {'Y', CREAM}, {'W', WHITE},
    {'V', VIOLET},  {'v', VIOLET_DARK},  {'L', LAVENDER},
};

// Left halves; the right half mirrors them. Column 0 and the first and last
// rows stay empty for the outline.
const std::vector<std::string> ship_rows = {
    "........",  //
    ".......W",  //
    ".......W",  //
    "......IW",  //
    "......CI",  //
    "......CC",  //
    ".....cCN",  //
    ".....cNI",  //
    ".....cNN",  //
    ".....cCN",  //
    "..W..cCC",  //
    "..I..cCW",  //
    "..C.BcCW",  //
    "..CBCcCW",  //
    ".BCCIcCW",  //
    ".BCIWcCW",  //
    ".BIWCBcW",  //
    ".BCCBBBc",  //
    ".NBBNNBB",  //
    ".N..NcNB",  //
    ".....IWN",  //
    "......IW",  //
    "......C.",  //
    "........",  //
};

// The head and body are shared; only the tentacles differ between frames.
const std::vector<std::string> alien_head_rows = {
    "........",  //
    "........",  //
    "...A....",  //
    "...m....",  //
    "....m.MM",  //
    "....mMMM",  //
    "...mMPPM",  //
    "..mMPMMM",  //
    "..mMMMMM",  //
    ".mMAAAMM",  //
    ".mAAWKAM",  //
    ".mAAKKAM",  //
    ".mMAAAMM",  //
    ".mMMMMMM",  //
    "..mMMrRR",  //
    "..mMMMMM",  //
    "...mMMmM",  //
};
// Seven rows each, which with the 17 head rows make the alien's 24; a new frame must keep that
// count.
const std::vector<std::string> alien_legs_rows[2] = {
    {
        "..mM.mM.",  //
        ".mM..mM.",  //
        ".m..mM..",  //
        ".O..m...",  //
        "....O...",  //
        "........",  //
        "........",  //
    },
    {
        "...mM.Mm",  //
        "....mM.M",  //
        "....mM.M",  //
        "...mM..m",  //
        "...O...O",  //
        "........",  //
        "........",  //
    },
};

// The frames differ in four rows only, the lights and the three lowest drawn rows, so a change to
// the hull goes into both.
const std::vector<std::string> saucer_rows[2] = {
    {
        "............",  //
        "............",  //
        "............",  //
        "............",  //
        "............",  //
        "............",  //
        "..........vV",  //
        "........vVLL",  //
        ".......vVLWL",  //
        ".......vVVLV",  //
        "......vVVVVV",  //
        "....rRRRRRRR",  //
        "..rRMMMMMMMM",  //
        ".rMYWMMmmMYW",  //
        ".rMMMMMMMMMM",  //
        "..rmmmmmmmmm",  //
        "....rrmmOmmm",  //
        "........OOYY",  //
        ".........OYW",  //
        "............",  //
        "............",  //
        "............",  //
        "............",  //
        "............",  //
    },
    {
        "............",  //
        "............",  //
        "............",  //
        "............",  //
        "............",  //
        "............",  //
        "..........vV",  //
        "........vVLL",  //
        ".......vVLWL",  //
        ".......vVVLV",  //
        "......vVVVVV",  //
        "....rRRRRRRR",  //
        "..rRMMMMMMMM",  //
        ".rMmmMMYWMmm",  //
        ".rMMMMMMMMMM",  //
        "..rmmmmmmmmm",  //
        "....rrmmmOmm",  //
        "........OYYO",  //
        ".........YWO",  //
        "............",  //
        "............",  //
        "............",  //
        "............",  //
        "............",  //
    },
};

Canvas outlined(Canvas art) {
  art.Outline(INK, true);
  return art;
}

}  // namespace

Canvas ShipArt(Argb key) {
  return outlined(FromRows(ship_rows, player_colours, key, true));
}

Canvas AlienArt(int frame, Argb key) {
  std::vector<std::string> rows = alien_head_rows;
  // The frame must not be negative: 2 % 2 wraps to 0, but -1 % 2 is -1, an index before the array.
  const auto& legs = alien_legs_rows[frame % 2];
  rows.insert(rows.end(), legs.begin(), legs.end());
  return outlined(FromRows(rows, enemy_colours, key, true));
}

Canvas AlienBurstArt(Argb key) {
  Canvas art(16, 24, key);
  // Each shard takes four draws in order: angle, inner radius, outer radius, colour. Adding or
  // moving a draw changes the shards after it.
  Rng rng(0xB0057ull);
  // Shards flung outwards along rays, the hot core drawn last on top.
  const Argb shard_colours[] = {MAGENTA, ORANGE, MAGENTA_DARK, ACID, RED};
  for (int i = 0; i < 12; ++i) {
    // Shards sit 30 degrees apart with up to 10.5 degrees of jitter either way, so neighbours keep
    // at least 9 degrees between them.
    const double a = (i + 0.35 * rng.Signed()) * (2.0 * PI / 12.0);
    const double r0 = 3.0 + rng.Unit() * 1.5;
    // Short enough that every shard keeps a texel free for its outline.
    const double r1 = std::min(6.4, r0 + 2.0 + rng.Unit() * 2.5);
    const Argb c = shard_colours[rng.Range(0, 4)];
    for (double r = r0; r <= r1; r += 0.5) {
      // Adding 0.5 before floor rounds to the nearest texel. With the radius capped at 6.4,
      // columns stay within 1 to 14 and rows within 5 to 21.
      art.Set(static_cast<int>(std::floor(7.5 + r * std::cos(a) + 0.5)),
              static_cast<int>(std::floor(12.5 + r * 1.25 * std::sin(a) + 0.5)), c);
    }
  }
  // Largest first, so each smaller circle leaves a ring of the one before; in reverse order ORANGE
  // would cover the others.
  art.FillCircle(8.0, 12.5, 3.6, ORANGE);
  art.FillCircle(8.0, 12.5, 2.6, ACID);
  art.FillCircle(8.0, 12.5, 1.5, WHITE);
  return outlined(art);
}

Canvas SaucerArt(int frame, Argb key) {
  return outlined(FromRows(saucer_rows[frame % 2], enemy_colours, key, true));
}

}  // namespace assetgen
