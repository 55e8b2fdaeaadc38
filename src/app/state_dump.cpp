// Writing the state dump. Keys are never renamed or removed once they exist.
#include "app/state_dump.h"

#include <cstdio>

#include "app/game.h"
#include "progress/progress_dump_text.h"
#include "quiz/quiz_dump.h"
#include "platform/platform.h"

namespace zev2 {
namespace {

struct JsonWriter {
  std::string out = "{";
  bool first = true;

  void key(const char* name) {
    if (!first) out += ',';
    first = false;
    out += '"';
    out += name;
    out += "\":";
  }
  void number(const char* name, long long value) {
    key(name);
    out += std::to_string(value);
  }
  void boolean(const char* name, bool value) {
    key(name);
    out += value ? "true" : "false";
  }
  void text(const char* name, const char* utf8) {
    key(name);
    quoted(utf8);
  }
  void text16(const char* name, const char16_t* text) {
    char utf8[1600];
    utf8[0] = 0;
    plat::utf16_to_utf8(text, utf8, sizeof utf8);
    this->text(name, utf8);
  }
  void quoted(const char* utf8) {
    out += '"';
    for (const char* c = utf8; *c != 0; ++c) {
      const unsigned char u = static_cast<unsigned char>(*c);
      if (u == '"' || u == '\\') {
        out += '\\';
        out += *c;
      } else if (u < 0x20) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", u);
        out += escape;
      } else {
        out += *c;
      }
    }
    out += '"';
  }
  // A nested object: open, fill through this writer, close.
  void open(const char* name) {
    key(name);
    out += '{';
    first = true;
  }
  void close() {
    out += '}';
    first = false;
  }
};

// Every saved setting by its name in the save record; tables as arrays.
void write_settings(JsonWriter& json, const SaveFile& save) {
  json.open("settings");
  int count = 0;
  const SaveField* fields = save_fields(&count);
  for (int f = 0; f < count; ++f) {
    const SaveField& field = fields[f];
    if (field.kind != SaveKind::kSetting) continue;
    if (field.type != SaveType::kInt32 && field.type != SaveType::kFloat64) continue;
    json.key(field.name);
    if (field.count > 1) json.out += '[';
    const void* data = save_field_data(save, field);
    for (int i = 0; i < field.count; ++i) {
      if (i > 0) json.out += ',';
      char value[40];
      if (field.type == SaveType::kInt32) {
        std::snprintf(value, sizeof value, "%d", static_cast<const int32_t*>(data)[i]);
      } else {
        std::snprintf(value, sizeof value, "%.6g", static_cast<const double*>(data)[i]);
      }
      json.out += value;
    }
    if (field.count > 1) json.out += ']';
  }
  json.close();
}

// Each loaded category: its label and item count.
void write_categories(JsonWriter& json, const ContentLink& content) {
  json.key("categories");
  json.out += '[';
  const int count = category_count(content);
  for (int n = 1; n <= count; ++n) {
    if (n > 1) json.out += ',';
    JsonWriter entry;
    entry.text16("label", category_label(*content.library, n));
    entry.number("items", category_items(*content.library, n));
    entry.out += '}';
    json.out += entry.out;
  }
  json.out += ']';
}

void write_sounds_started(JsonWriter& json, const SoundRegistry& sounds) {
  json.key("sounds_started");
  json.out += '[';
  for (int i = 0; i < sounds.started_count; ++i) {
    if (i > 0) json.out += ',';
    json.out += std::to_string(sounds.started[i]);
  }
  json.out += ']';
}

// The quiz's own members, then the spine's view of the shared flags.
void write_quiz(JsonWriter& json, const Game& game) {
  static char text[1 << 20];   // every history record at its longest fits
  const int used = write_quiz_dump(game.quiz.state, game.quiz.ctx, text, sizeof text);
  if (used > 0) {
    json.out += ',';
    json.out.append(text, used);
  }
  json.number("penalty_frames", game.quiz.state.judge.penalty_frames);
  json.number("media_loaded_kind", game.app.media_loaded_kind);
  json.number("session_flag", game.app.session_flag);
  json.number("in_session", game.app.in_session);
  json.number("practice_flag", game.app.practice_flag);
  json.number("asked_count", game.app.asked_count);
  json.number("correct_count", game.app.correct_count);
}

int loaded_sound_count(const SoundRegistry& sounds) {
  int count = 0;
  for (int id = 1; id <= kSoundCount; ++id) count += sounds.handles[id] > 0 ? 1 : 0;
  return count;
}

}  // namespace

std::string state_dump(const Game& game, int frame) {
  const AppState& app = game.app;
  const Looks& looks = game.looks;
  JsonWriter json;
  json.number("frame", frame);
  json.number("state", app.screen_state);
  json.number("resume_state", app.resume_state);
  json.number("quit", app.quit);
  json.number("display_state", app.display_state);
  json.number("h", game.screen.h);
  json.number("offset", game.screen.offset);
  json.text("window_title", game.window_title);
  json.text16("version_label", looks.version_label);
  json.boolean("fonts_ok", looks.list_font > 0 && looks.small_font > 0 &&
                               looks.past_question_font > 0 && looks.label_font > 0);
  json.number("images_loaded", usable_image_count(game.images));
  json.number("sounds_loaded", loaded_sound_count(game.sounds));
  write_sounds_started(json, game.sounds);
  json.number("effect_volume", game.sounds.effect_volume);
  json.number("money", game.content.save.money);
  write_settings(json, game.content.save);
  write_categories(json, game.content);
  json.open("tally");
  json.number("questions", app.tally.questions);
  json.number("correct", app.tally.correct);
  json.number("percent", app.tally.percent);
  json.close();
  json.number("splash_fade", game.splash.fade_level);
  json.number("session_overlay", app.session_overlay);
  json.number("menu_overlay", app.menu_overlay);
  json.number("measured_period", app.measured_period);
  json.number("touch_library", game.touch.state);
  append_menu_dump(game, json.out);
  json.number("pointer_x", game.input.pointer_x);
  json.number("pointer_y", game.input.pointer_y);
  json.number("click", game.input.click);
  write_quiz(json, game);
  append_progress_dump(game.progress, game.content.save, json.out);
  json.out += '}';
  return json.out;
}

}  // namespace zev2
