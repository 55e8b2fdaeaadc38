// Input: the key table in DirectInput scan codes, the first gamepad, the
// mouse, and touch contacts turned into pointer messages for the window hook.
// In scripted runs real devices are ignored and inject_*() sets the state.
#include <SDL.h>

#include <cstring>

#include "platform/core.h"
#include "platform/driver_hooks.h"
#include "platform/platform.h"

namespace plat {
namespace {

// One touch contact while it is down. The pointer id is what the window hook
// and the touch library see. A contact that goes down and up within one frame
// keeps its release back until the next frame's events, so the game's poll
// sees it down once, like a click shorter than a frame.
struct Pointer {
  bool active = false;
  bool scripted = false;
  int64_t source = 0;         // SDL finger id, or the script's contact id
  uint32_t id = 0;            // 1..65535
  int32_t x = 0, y = 0;       // raw position in screen pixels
  bool new_this_frame = false;  // went down among this frame's events
  bool release_held = false;    // lifted this frame; its up goes out next frame
};
constexpr int kMaxPointers = 16;

// Buttons are read once a frame. A press also sets its latch, which keeps it
// down for the next read even when its release came first (a click shorter
// than a frame); the latches clear when the next frame's events arrive. The
// pad's triggers latch when their axis passes the press threshold; touch
// contacts hold back their release instead (see Pointer).
struct InputState {
  uint8_t keys[256] = {};
  uint8_t key_latch[256] = {};
  uint32_t injected_pad = 0;
  uint32_t pad_latch = 0;
  int mouse_x = 0, mouse_y = 0;     // logical coordinates
  bool mouse_down = false;
  bool mouse_latch = false;
  SDL_GameController* pad = nullptr;
  Pointer pointers[kMaxPointers];
  uint32_t next_pointer_id = 1;
};
InputState g_input;

bool scripted() { return core::display().options.scripted_input; }

// SDL scancodes and their DirectInput scan codes.
struct KeyPair {
  SDL_Scancode sdl;
  uint8_t code;
};
constexpr KeyPair kKeyMap[] = {
    {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04}, {SDL_SCANCODE_4, 0x05}, {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08}, {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D}, {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13}, {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17}, {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A}, {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_LCTRL, 0x1D}, {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F}, {SDL_SCANCODE_D, 0x20}, {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23}, {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25}, {SDL_SCANCODE_L, 0x26}, {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28}, {SDL_SCANCODE_GRAVE, 0x29}, {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B}, {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E}, {SDL_SCANCODE_V, 0x2F}, {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32}, {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, 0x35}, {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38}, {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A}, {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D}, {SDL_SCANCODE_F4, 0x3E}, {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40}, {SDL_SCANCODE_F7, 0x41}, {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43}, {SDL_SCANCODE_F10, 0x44}, {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46}, {SDL_SCANCODE_KP_7, 0x47}, {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49}, {SDL_SCANCODE_KP_MINUS, 0x4A}, {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C}, {SDL_SCANCODE_KP_6, 0x4D}, {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F}, {SDL_SCANCODE_KP_2, 0x50}, {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_PERIOD, 0x53}, {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58}, {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_PRINTSCREEN, 0xB7}, {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5}, {SDL_SCANCODE_HOME, 0xC7}, {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9}, {SDL_SCANCODE_LEFT, 0xCB}, {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF}, {SDL_SCANCODE_DOWN, 0xD0}, {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2}, {SDL_SCANCODE_DELETE, 0xD3}, {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC}, {SDL_SCANCODE_APPLICATION, 0xDD},
};

int code_of_scancode(SDL_Scancode sc) {
  for (const KeyPair& k : kKeyMap)
    if (k.sdl == sc) return k.code;
  return -1;
}

// Names of the driver's script.
struct KeyName {
  const char* name;
  int code;
};
constexpr KeyName kKeyNames[] = {
    {"UP", key::kUp}, {"DOWN", key::kDown}, {"LEFT", key::kLeft}, {"RIGHT", key::kRight},
    {"RETURN", key::kReturn}, {"ESCAPE", key::kEscape}, {"SPACE", key::kSpace},
    {"NUMPAD0", key::kNumpad0}, {"NUMPAD1", key::kNumpad1}, {"NUMPAD2", key::kNumpad2},
    {"NUMPAD3", key::kNumpad3}, {"NUMPAD4", key::kNumpad4}, {"NUMPAD5", key::kNumpad5},
    {"NUMPAD6", key::kNumpad6}, {"NUMPAD7", key::kNumpad7}, {"NUMPAD8", key::kNumpad8},
    {"NUMPAD9", key::kNumpad9}, {"NUMPADENTER", key::kNumpadEnter},
};
// Letters A..Z and digits 0..9 in their DirectInput codes.
constexpr uint8_t kLetterCodes[26] = {key::kA, key::kB, key::kC, key::kD, key::kE, key::kF,
                                      key::kG, key::kH, key::kI, key::kJ, key::kK, key::kL,
                                      key::kM, key::kN, key::kO, key::kP, key::kQ, key::kR,
                                      key::kS, key::kT, key::kU, key::kV, key::kW, key::kX,
                                      key::kY, key::kZ};
constexpr uint8_t kDigitCodes[10] = {key::k0, key::k1, key::k2, key::k3, key::k4,
                                     key::k5, key::k6, key::k7, key::k8, key::k9};

// --- touch pointers ---

Pointer* find_pointer(bool is_script, int64_t source) {
  for (Pointer& p : g_input.pointers)
    if (p.active && p.scripted == is_script && p.source == source) return &p;
  return nullptr;
}

bool pointer_id_in_use(uint32_t id) {
  for (const Pointer& p : g_input.pointers)
    if (p.active && p.id == id) return true;
  return false;
}

uint32_t next_pointer_id() {
  for (;;) {
    uint32_t id = g_input.next_pointer_id;
    g_input.next_pointer_id = id >= 65535 ? 1 : id + 1;
    if (!pointer_id_in_use(id)) return id;
  }
}

// A touch contact changed: phase 1 down, 2 move, 0 up; position in screen
// pixels. The hook hears of it while the pointer is known.
void touch(bool is_script, int64_t source, int phase, int32_t x, int32_t y) {
  Pointer* p = find_pointer(is_script, source);
  if (!p) {
    if (phase != 1) return;
    for (Pointer& slot : g_input.pointers) {
      if (!slot.active) {
        p = &slot;
        break;
      }
    }
    if (!p) return;  // more contacts than the table holds: ignored
    *p = Pointer{true, is_script, source, next_pointer_id(), x, y, true, false};
  } else if (phase == 1) {
    phase = 2;  // already down: a move (or down again before a held-back release)
    p->release_held = false;
  }
  p->x = x;
  p->y = y;
  uint32_t id = p->id;
  if (phase == 0 && p->new_this_frame) {
    // Down and up within one frame: this frame's poll still sees it down; the
    // up is sent first among the next frame's events.
    p->release_held = true;
    return;
  }
  WindowMessage m = phase == 1   ? WindowMessage::kPointerDown
                    : phase == 2 ? WindowMessage::kPointerUpdate
                                 : WindowMessage::kPointerUp;
  core::send_window_message(m, id);
  if (phase == 0) {
    // The hook may have called pointer_type/pointer_info for it; now it is gone.
    if (Pointer* again = find_pointer(is_script, source)) *again = Pointer{};
  }
}

// The releases held back from the frame before go out first among a frame's
// events; every contact down now was down before this frame.
void send_held_releases() {
  for (Pointer& p : g_input.pointers) {
    if (!p.active) continue;
    p.new_this_frame = false;
    if (!p.release_held) continue;
    core::send_window_message(WindowMessage::kPointerUp, p.id);
    p = Pointer{};   // the hook may have asked about it; now it is gone
  }
}

const Pointer* pointer_by_id(uint32_t id) {
  for (const Pointer& p : g_input.pointers)
    if (p.active && p.id == id) return &p;
  return nullptr;
}

// Finger coordinates are 0..1 across the window; the screen position adds
// the window's place.
void finger_to_screen(float fx, float fy, int32_t* x, int32_t* y) {
  const core::Display& d = core::display();
  *x = d.win_x + int32_t(fx * d.win_w);
  *y = d.win_y + int32_t(fy * d.win_h);
}

constexpr int kStick = 16000;   // axis value past which a stick or trigger counts as pressed
constexpr uint32_t kLeftTriggerBit = 0x10u << 10;    // button 11
constexpr uint32_t kRightTriggerBit = 0x10u << 11;   // button 12

// Buttons 1..10 of the game in the usual order of a pad (11 and 12 are the triggers).
constexpr SDL_GameControllerButton kPadButtons[10] = {
    SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK};

void open_first_pad() {
  if (g_input.pad) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i)) {
      g_input.pad = SDL_GameControllerOpen(i);
      if (g_input.pad) return;
    }
  }
}

// The game's bit of an SDL controller button (0 for one the game has no use for).
uint32_t pad_bit_of_button(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 0x1;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 0x2;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 0x4;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return 0x8;
    default: break;
  }
  for (int k = 0; k < 10; ++k) {
    if (kPadButtons[k] == button) return 0x10u << k;
  }
  return 0;
}

uint32_t real_pad_bits() {
  SDL_GameController* pad = g_input.pad;
  if (!pad) return 0;
  uint32_t bits = 0;
  int lx = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  int ly = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN) || ly > kStick) bits |= 0x1;
  if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT) || lx < -kStick) bits |= 0x2;
  if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || lx > kStick) bits |= 0x4;
  if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP) || ly < -kStick) bits |= 0x8;
  // Buttons 1..10 in the usual order of a pad, 11 and 12 the triggers.
  for (int k = 0; k < 10; ++k)
    if (SDL_GameControllerGetButton(pad, kPadButtons[k])) bits |= 0x10u << k;
  if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kStick) bits |= kLeftTriggerBit;
  if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kStick) bits |= kRightTriggerBit;
  return bits;
}

}  // namespace

namespace core {

void input_init() {
  g_input = InputState{};
  if (!display().options.scripted_input && display().options.video != Video::kNone &&
      SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    open_first_pad();
}

void input_shutdown() {
  if (g_input.pad) SDL_GameControllerClose(g_input.pad);
  g_input = InputState{};
}

void input_new_frame() {
  std::memset(g_input.key_latch, 0, sizeof g_input.key_latch);
  g_input.pad_latch = 0;
  g_input.mouse_latch = false;
  send_held_releases();
}

void input_event(const SDL_Event& e) {
  if (scripted()) return;
  const Display& d = display();
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      int code = code_of_scancode(e.key.keysym.scancode);
      if (code >= 0) g_input.keys[code] = e.type == SDL_KEYDOWN ? 1 : 0;
      if (code >= 0 && e.type == SDL_KEYDOWN) g_input.key_latch[code] = 1;
      break;
    }
    case SDL_MOUSEMOTION:
      if (d.win_w > 0 && d.win_h > 0) {
        g_input.mouse_x = e.motion.x * d.logical_w / d.win_w;
        g_input.mouse_y = e.motion.y * d.logical_h / d.win_h;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) {
        g_input.mouse_down = e.type == SDL_MOUSEBUTTONDOWN;
        if (g_input.mouse_down) g_input.mouse_latch = true;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (g_input.pad && e.cbutton.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(g_input.pad))) {
        g_input.pad_latch |= pad_bit_of_button(e.cbutton.button);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      // The triggers are buttons 11 and 12: a pull past the threshold latches
      // like a button press, however soon the trigger is let go.
      if (g_input.pad && e.caxis.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(g_input.pad)) &&
          e.caxis.value > kStick) {
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) g_input.pad_latch |= kLeftTriggerBit;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) g_input.pad_latch |= kRightTriggerBit;
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      open_first_pad();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (g_input.pad && !SDL_GameControllerGetAttached(g_input.pad)) {
        SDL_GameControllerClose(g_input.pad);
        g_input.pad = nullptr;
        open_first_pad();
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int32_t x, y;
      finger_to_screen(e.tfinger.x, e.tfinger.y, &x, &y);
      int phase = e.type == SDL_FINGERDOWN ? 1 : e.type == SDL_FINGERMOTION ? 2 : 0;
      int64_t source = int64_t(e.tfinger.touchId) * 1000003 + int64_t(e.tfinger.fingerId);
      touch(false, source, phase, x, y);
      break;
    }
    default:
      break;
  }
}

}  // namespace core

bool pointer_type(uint32_t pointer_id, uint32_t* type) {
  if (!pointer_by_id(pointer_id)) return false;
  if (type) *type = 2;
  return true;
}

bool pointer_info(uint32_t pointer_id, uint32_t* id_out, int32_t* x, int32_t* y) {
  const Pointer* p = pointer_by_id(pointer_id);
  if (!p) return false;
  if (id_out) *id_out = p->id;
  if (x) *x = p->x;
  if (y) *y = p->y;
  return true;
}

int key_code_by_name(const char* name) {
  if (!name || !*name) return -1;
  if (!name[1]) {
    if (name[0] >= 'A' && name[0] <= 'Z') return kLetterCodes[name[0] - 'A'];
    if (name[0] >= 'a' && name[0] <= 'z') return kLetterCodes[name[0] - 'a'];
    if (name[0] >= '0' && name[0] <= '9') return kDigitCodes[name[0] - '0'];
    return -1;
  }
  for (const KeyName& k : kKeyNames)
    if (std::strcmp(k.name, name) == 0) return k.code;
  return -1;
}

bool read_key_table(uint8_t keys[256]) {
  if (!keys || !core::display().up) return false;
  for (int k = 0; k < 256; ++k) keys[k] = g_input.keys[k] | g_input.key_latch[k];
  return true;
}

int gamepad_count() {
  if (scripted() || core::display().options.video == Video::kNone)
    return core::display().options.gamepad ? 1 : 0;
  int n = 0;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) ++n;
  return n;
}

uint32_t gamepad_bits() {
  if (scripted() || !g_input.pad) return g_input.injected_pad | g_input.pad_latch;
  return real_pad_bits() | g_input.pad_latch;
}

bool mouse_left_down() { return g_input.mouse_down || g_input.mouse_latch; }

void mouse_position(int* x, int* y) {
  if (x) *x = g_input.mouse_x;
  if (y) *y = g_input.mouse_y;
}

void inject_key(int code, bool down) {
  if (code < 0 || code >= 256) return;
  g_input.keys[code] = down ? 1 : 0;
  if (down) g_input.key_latch[code] = 1;
}

void inject_mouse_move(int x, int y) {
  g_input.mouse_x = x;
  g_input.mouse_y = y;
}

void inject_mouse_button(bool down) {
  g_input.mouse_down = down;
  if (down) g_input.mouse_latch = true;
}

void inject_touch(int id, int phase, int x, int y) {
  // Logical to screen pixels by the window's current mapping, rounded up so
  // that the game's own scaling back (truncating) lands on the same point.
  const core::Display& d = core::display();
  auto to_window = [](int v, int window, int logical) {
    int64_t scaled = int64_t(v) * window;
    return int32_t(v >= 0 ? (scaled + logical - 1) / logical : scaled / logical);
  };
  int32_t sx = d.win_x + to_window(x, d.win_w, d.logical_w);
  int32_t sy = d.win_y + to_window(y, d.win_h, d.logical_h);
  touch(true, id, phase, sx, sy);
}

void inject_pad(uint32_t bit, bool down) {
  if (down) {
    g_input.injected_pad |= bit;
    g_input.pad_latch |= bit;
  } else {
    g_input.injected_pad &= ~bit;
  }
}

namespace {
int g_virtual_pad = -1;   // joystick index of the virtual pad
SDL_Joystick* g_virtual_joystick = nullptr;
}  // namespace

bool attach_virtual_pad() {
  if (g_virtual_joystick || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return false;
  // The test's window never has the focus; the pad's events must still come.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // Axes: left x, left y, right x, right y, left trigger, right trigger.
  g_virtual_pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
  if (g_virtual_pad < 0) return false;
  g_virtual_joystick = SDL_JoystickOpen(g_virtual_pad);
  return g_virtual_joystick != nullptr;
}

void pull_virtual_pad_trigger(int trigger, bool pulled) {
  if (!g_virtual_joystick || trigger < 0 || trigger > 1) return;
  SDL_JoystickSetVirtualAxis(g_virtual_joystick, 4 + trigger, pulled ? SDL_JOYSTICK_AXIS_MAX : SDL_JOYSTICK_AXIS_MIN);
  SDL_JoystickUpdate();
}

void detach_virtual_pad() {
  if (!g_virtual_joystick) return;
  SDL_JoystickClose(g_virtual_joystick);
  SDL_JoystickDetachVirtual(g_virtual_pad);
  g_virtual_joystick = nullptr;
  g_virtual_pad = -1;
}

}  // namespace plat
