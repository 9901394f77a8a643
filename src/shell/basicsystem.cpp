/*
 * Loads the game's sounds, textures and sprite batches, turns keyboard and joystick state into pad
 * bits, and draws the batches in a fixed layer order. Init fills the handle arrays and Release
 * empties them; an absent handle is INVALID_HANDLE, and playing or attaching one is skipped. In a
 * frame, Tick reads the pad, renders what the previous frame handed over and resets the batches.
 * The game then adds quads through the sprite getters, and DisplayUpdate passes them on for the
 * next Tick to draw.
 */
#include "shell/basicsystem.h"

// Indexed by SoundEffectId, so the order must match that enum: SE_MYSHOT is 7 and finds
// myshot.wav.
const char* const sound_name[SOUND_EFFECT_COUNT] = {
    "walk_1.wav",    "walk_2.wav",    "walk_3.wav", "walk_4.wav",   "walk_5.wav",
    "walk_6.wav",    "walk_7.wav",    "myshot.wav", "enemyhit.wav", "graze.wav",
    "myshiphit.wav", "bonus_hit.wav", "start.wav",
};

const char* const music_name[MUSIC_COUNT] = {"bonus_ship.wav"};

// The index is shared with texture_key and stored in sprite_texture, so the three tables change
// together: bonus01.png at 2 is keyed by texture_key[2] and drawn by slot 3.
const char* const texture_name[TEXTURE_COUNT] = {
    "myship01.png",   "enemy01.png",      "bonus01.png", "parts01.png",
    "background.png", "scorepanel01.png", "title01.png",
};

namespace {

constexpr unsigned long KEY_GREEN = 0xFF00FF00;
constexpr unsigned long KEY_DARK_GREY = 0xFF333333;

// Colour key of each texture, by texture index.
const unsigned long texture_key[TEXTURE_COUNT] = {
    KEY_GREEN, KEY_GREEN, KEY_GREEN, KEY_GREEN, KEY_GREEN, KEY_DARK_GREY, KEY_GREEN,
};

// Capacity of each batch in vertices, six per quad, by slot.
const unsigned long sprite_capacity[SPRITE_COUNT] = {8, 8, 400, 8, 40000, 80, 800, 400};

// Which texture each batch draws with, by slot.
const int sprite_texture[SPRITE_COUNT] = {0, 3, 1, 2, 3, 4, 5, 6};

// Layer order of the whole picture: a later batch paints over an earlier one.
const int render_order[SPRITE_COUNT] = {
    SLOT_BACKGROUND, SLOT_MYSHIP, SLOT_MYSHOT, SLOT_ENEMY,
    SLOT_BONUS_SHIP, SLOT_BULLET, SLOT_PANEL,  SLOT_TITLE,
};

// Several keys may carry one bit. read_keyboard ORs them, so pressing Space while Z is held is no
// new press of PAD_A.
struct KeyBinding {
  unsigned long key;
  uint32_t bit;
};
const KeyBinding key_binding[] = {
    {DIK_UP, PAD_UP},
    {DIK_DOWN, PAD_DOWN},
    {DIK_LEFT, PAD_LEFT},
    {DIK_RIGHT, PAD_RIGHT},
    {DIK_Z, PAD_A},
    {DIK_X, PAD_B},
    {DIK_C, PAD_C},
    {DIK_V, PAD_D},
    // The keys players reach for to fire and start, beside Z.
    {DIK_SPACE, PAD_A},
    {DIK_RETURN, PAD_A},
    {DIK_NUMPADENTER, PAD_A},
};

// The pause: the P key, and the pad's Start (button 8, the controller's
// START; index 7 of the joystick record).
constexpr long PAUSE_KEY = 'P';
constexpr long PAUSE_BUTTON = 7;

// Two thirds of full deflection; a value exactly at the threshold sets no bit.
constexpr long AXIS_THRESHOLD = 21845;
const uint32_t button_bit[4] = {PAD_A, PAD_B, PAD_C, PAD_D};
// Button 8: a game controller's START.
constexpr int START_BUTTON_INDEX = 7;

// Tested as a mask, so a hat value with both the up and the right bit set gives two pad bits.
struct HatBinding {
  unsigned char hat;
  uint32_t bit;
};
const HatBinding hat_binding[] = {
    {JOYSTICK_HAT_UP, PAD_UP},
    {JOYSTICK_HAT_DOWN, PAD_DOWN},
    {JOYSTICK_HAT_LEFT, PAD_LEFT},
    {JOYSTICK_HAT_RIGHT, PAD_RIGHT},
};

uint32_t read_keyboard() {
  uint32_t bits = 0;
  for (const KeyBinding& binding : key_binding) {
    if (LunaInput::GetKeyData(binding.key)) bits |= binding.bit;
  }
  return bits;
}

// Without data from joystick 0 this gives 0 and the keyboard alone decides. Stick and hat feed the
// same direction bits.
uint32_t read_joystick() {
  JOYSTICKDATA data{};
  if (!LunaInput::GetJoystickData(0, &data)) return 0;
  uint32_t bits = 0;
  // Negative y is up: -30000 sets PAD_UP, 30000 sets PAD_DOWN, and -21845 to 21845 sets neither.
  if (data.y < -AXIS_THRESHOLD) bits |= PAD_UP;
  if (data.y > AXIS_THRESHOLD) bits |= PAD_DOWN;
  if (data.x < -AXIS_THRESHOLD) bits |= PAD_LEFT;
  if (data.x > AXIS_THRESHOLD) bits |= PAD_RIGHT;
  for (const HatBinding& binding : hat_binding) {
    if ((data.hat & binding.hat) != 0) bits |= binding.bit;
  }
  for (int i = 0; i < 4; ++i) {
    if (data.button[i] != 0) bits |= button_bit[i];
  }
  if (data.button[START_BUTTON_INDEX] != 0) bits |= PAD_START;
  return bits;
}

void attach_if_loaded(LSPRITE sprite, LTEXTURE texture) {
  if (texture != INVALID_HANDLE) LunaSprite::AttatchTexture(sprite, 0, texture);
}

}  // namespace

// Makes no library call, so the object can exist before Luna::Start, as it does in Luna::Main.
BasicSystem::BasicSystem()
    : key_input(0),
      key_input_triger(0),
      music_playing(0),
      music_id(0),
      sounds_started(0),
      pad_source(nullptr) {
  for (LSPRITE& sprite : sprite_list) sprite = INVALID_HANDLE;
  for (LTEXTURE& texture : texture_list) texture = INVALID_HANDLE;
  for (LSOUND& sound : sound_list) sound = INVALID_HANDLE;
  for (LSOUND& music : music_list) music = INVALID_HANDLE;
}

BasicSystem::~BasicSystem() {
  StopMusic();
  Release();
}

// Overwrites the handle arrays without freeing what they hold, so a second call needs a Release
// before it.
void BasicSystem::Init() {
  for (int id = 0; id < SOUND_EFFECT_COUNT; ++id) {
    sound_list[id] = LunaSound::CreateFromFile(sound_name[id]);
  }
  music_list[BGM_BONUS_SHIP] = LunaSound::CreateFromFileForStream(music_name[BGM_BONUS_SHIP]);
  for (int index = 0; index < TEXTURE_COUNT; ++index) {
    texture_list[index] =
        LunaTexture::CreateFromFile(texture_name[index], FORMAT_TEXTURE_ALPHA, texture_key[index]);
  }
  for (int slot = 0; slot < SPRITE_COUNT; ++slot) {
    sprite_list[slot] = LunaSprite::Create(sprite_capacity[slot], PRIMITIVE_SCREEN_TEXTURED, false);
  }
  // Runs after both loops above, since it needs textures and batches. Slots 1 and 4 share texture
  // 3, which is how seven textures serve eight batches.
  for (int slot = 0; slot < SPRITE_COUNT; ++slot) {
    attach_if_loaded(sprite_list[slot], texture_list[sprite_texture[slot]]);
  }
  Luna3D::SetColorkeyEnable(true);
  Luna3D::SetBlendingType(BLEND_NORMAL);
  // The layer watches them; the director says when they may pause.
  Luna::SetPauseControls(PAUSE_KEY, PAUSE_BUTTON);
}

void BasicSystem::Release() {
  for (LSOUND& sound : sound_list) {
    if (sound != INVALID_HANDLE) LunaSound::Release(sound);
    sound = INVALID_HANDLE;
  }
  for (LSOUND& music : music_list) {
    if (music != INVALID_HANDLE) LunaSound::Release(music);
    music = INVALID_HANDLE;
  }
  // The batches go while the textures attached to them still exist.
  for (LSPRITE& sprite : sprite_list) {
    if (sprite != INVALID_HANDLE) LunaSprite::Release(sprite);
    sprite = INVALID_HANDLE;
  }
  for (LTEXTURE& texture : texture_list) {
    if (texture != INVALID_HANDLE) LunaTexture::Release(texture);
    texture = INVALID_HANDLE;
  }
}

void BasicSystem::Tick() {
  read_pad();
  if (Luna3D::BeginScene()) {
    // Layer order, not slot order: the background is slot 5 but has to be painted first.
    for (int slot : render_order) LunaSprite::Rendering(sprite_list[slot]);
    Luna3D::EndScene();
  }
  // Emptied even when nothing could be drawn, so the queue never overflows.
  for (LSPRITE sprite : sprite_list) LunaSprite::ResetBuffer(sprite);
}

void BasicSystem::DisplayUpdate() {
  for (int slot : render_order) LunaSprite::UpdateBuffer(sprite_list[slot]);
}

void BasicSystem::read_pad() {
  LunaInput::Refresh();
  const uint32_t live = read_keyboard() | read_joystick();
  // The one place input enters the game, so the one place it is recorded
  // or replayed.
  const uint32_t fresh = pad_source != nullptr ? pad_source->PadForFrame(live) : live;
  // Bits that are down now and were up a frame ago, so this must come before key_input is
  // overwritten. With key_input 0x101 and fresh 0x108 the XOR is 0x009 and the AND leaves 0x008:
  // PAD_RIGHT is new, PAD_A is merely held.
  key_input_triger = (fresh ^ key_input) & fresh;
  key_input = fresh;
}

uint32_t BasicSystem::GetKeyInput() const {
  return key_input;
}
uint32_t BasicSystem::GetKeyInputTriger() const {
  return key_input_triger;
}

// This and the getters below lend the handle: releasing it stays with BasicSystem. Before Init and
// after Release it is INVALID_HANDLE.
LSPRITE BasicSystem::GetMyShipSprite() const {
  return sprite_list[SLOT_MYSHIP];
}
LSPRITE BasicSystem::GetMyShotSprite() const {
  return sprite_list[SLOT_MYSHOT];
}
LSPRITE BasicSystem::GetEnemySprite() const {
  return sprite_list[SLOT_ENEMY];
}
LSPRITE BasicSystem::GetBonusShipSprite() const {
  return sprite_list[SLOT_BONUS_SHIP];
}
LSPRITE BasicSystem::GetBulletSprite() const {
  return sprite_list[SLOT_BULLET];
}
LSPRITE BasicSystem::GetBackGroundSprite() const {
  return sprite_list[SLOT_BACKGROUND];
}
LSPRITE BasicSystem::GetPanelSprite() const {
  return sprite_list[SLOT_PANEL];
}
LSPRITE BasicSystem::GetTitleSprite() const {
  return sprite_list[SLOT_TITLE];
}

void BasicSystem::PlaySoundEffect(int id) {
  if (id < 0 || id >= SOUND_EFFECT_COUNT) return;
  // An id out of range is not counted, a valid one is, even when its file did not load.
  ++sounds_started;
  if (sound_list[id] != INVALID_HANDLE) LunaSound::Play(sound_list[id]);
}

void BasicSystem::PlayMusic(int id) {
  if (id != BGM_BONUS_SHIP) return;
  ++sounds_started;
  if (music_playing == 1) StopMusic();
  // Reached with music_playing at 0, so a later StopMusic does nothing when the track is not
  // loaded.
  if (music_list[id] == INVALID_HANDLE) return;
  LunaSound::Play(music_list[id]);
  music_id = id;
  music_playing = 1;
}

// The source is not owned: it must live as long as read_pad may use it, or be replaced by nullptr
// first.
void BasicSystem::SetPadSource(PadSource* source) {
  pad_source = source;
}

// music_id 0 is also a real track, so music_playing alone tells whether something is to be
// stopped.
void BasicSystem::StopMusic() {
  if (music_playing != 1) return;
  LunaSound::Stop(music_list[music_id]);
  music_playing = 0;
  music_id = 0;
}
