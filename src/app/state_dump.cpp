// Writing the state dump. Keys are never renamed or removed once they exist.
#include "app/state_dump.h"

#include <cstdio>

#include "app/game.h"
#include "app/menu_screens.h"
#include "app/sea_link.h"
#include "core/json_writer.h"
#include "progress/progress_dump.h"
#include "quiz/quiz_dump.h"
#include "theater/theater_dump.h"
#include "platform/platform.h"

namespace zev2 {
namespace {

// Every saved setting by its name in the save record; tables as arrays.
void write_settings(JsonWriter& json, const SaveFile& save) {
  // Only setting fields of the 32-bit integer or 64-bit float types are written. Fields of any
  // other kind or type are skipped, so they never appear under "settings".
  json.begin_object("settings");
  int count = 0;
  const SaveField* fields = save_fields(&count);
  for (int f = 0; f < count; ++f) {
    const SaveField& field = fields[f];
    if (field.kind != SaveKind::kSetting) continue;
    if (field.type != SaveType::kInt32 && field.type != SaveType::kFloat64) continue;
    const void* data = save_field_data(save, field);
    // A field with count above 1 becomes an array under its name, and its elements are written
    // with a null name. A single value is written under the field's own name. For example, count 3
    // gives "name":[a,b,c].
    const bool table = field.count > 1;
    if (table) json.begin_array(field.name);
    for (int i = 0; i < field.count; ++i) {
      const char* name = table ? nullptr : field.name;
      if (field.type == SaveType::kInt32) {
        json.number(name, static_cast<const int32_t*>(data)[i]);
      } else {
        json.real(name, static_cast<const double*>(data)[i]);
      }
    }
    if (table) json.end_array();
  }
  json.end_object();
}

// Each loaded category: its label and item count.
void write_categories(JsonWriter& json, const ContentLink& content) {
  // Categories are numbered from 1, so n runs from 1 to count inclusive. A count of 0 leaves an
  // empty array.
  json.begin_array("categories");
  const int count = category_count(content);
  for (int n = 1; n <= count; ++n) {
    json.begin_object();
    json.text16("label", category_label(*content.library, n));
    json.number("items", category_items(*content.library, n));
    json.end_object();
  }
  json.end_array();
}

// Each deck file of the question root and what it became; the key is
// written only when the root holds deck files.
void write_decks(JsonWriter& json, const DeckShelf& decks) {
  if (decks.count <= 0) return;
  json.begin_array("decks");
  // Stops at kDeckFileSlots even when count is larger, so only the files the shelf has slots for
  // are written.
  for (int f = 0; f < decks.count && f < kDeckFileSlots; ++f) {
    const DeckFileSummary& file = decks.files[f];
    json.begin_object();
    json.text16("file", file.name);
    json.text("kind", deck_kind_name(file.kind));
    json.number("first_category", file.first_category);
    json.number("categories", file.categories);
    json.number("items", file.items);
    json.number("left_out", file.left_out);
    json.number("cut", file.cut);
    json.boolean("damaged", file.damaged);
    json.end_object();
  }
  json.end_array();
}

// Started sound ids are written in order, each with a null name, giving a plain array of numbers.
// A started_count of 0 gives an empty array.
void write_sounds_started(JsonWriter& json, const SoundRegistry& sounds) {
  json.begin_array("sounds_started");
  for (int i = 0; i < sounds.started_count; ++i) json.number(nullptr, sounds.started[i]);
  json.end_array();
}

// The quiz's own members, then the spine's view of the shared flags.
void write_quiz(JsonWriter& json, const Game& game) {
  // The spine-side keys below follow whatever the quiz dump writes into the same writer.
  write_quiz_dump(game.quiz.state, game.quiz.ctx, game.app.media_load_pending, json);
  json.number("penalty_frames", game.quiz.state.judge.penalty_frames);
  json.number("media_loaded_kind", game.app.media_loaded_kind);
  json.number("session_flag", game.dive.session_flag);
  json.number("in_session", game.app.in_session);
  json.number("practice_flag", game.app.practice_flag);
  json.number("asked_count", game.app.asked_count);
  json.number("correct_count", game.app.correct_count);
}

// Sound ids run from 1 to kSoundCount inclusive. Only a handle above 0 counts as loaded, so a
// handle of 0 and a negative handle are both left out.
int loaded_sound_count(const SoundRegistry& sounds) {
  int count = 0;
  for (int id = 1; id <= kSoundCount; ++id) count += sounds.handles[id] > 0 ? 1 : 0;
  return count;
}

// Where each subsystem's random stream stands, as 16 hex digits: two runs
// whose stream of a subsystem shows the same state have drawn the same
// numbers from it.
void write_random_streams(JsonWriter& json, const Game& game) {
  // The reference members bind to the streams held in the game, so each hex string reads the
  // stream's current state.
  const struct {
    const char* name;
    const RandomStream& stream;
  } streams[] = {{"sea", game.sea.random},
                 {"effects", game.sea.effects_random},
                 {"quiz", game.quiz.state.random},
                 {"theater", game.theater.random}};
  json.begin_object("random_streams");
  for (const auto& s : streams) {
    char hex[20];
    // %016llx pads with leading zeros to 16 digits. The 20-byte buffer holds those digits and the
    // terminator. The cast makes the argument match the llx conversion.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(s.stream.state));
    json.text(s.name, hex);
  }
  json.end_object();
}

}  // namespace

// Builds one object in a fixed key order: top-level scalars, then the sections each subsystem
// writer adds to the same writer. The frame number comes from the caller and is not read from the
// game.
std::string state_dump(const Game& game, int frame) {
  const AppState& app = game.app;
  const Looks& looks = game.looks;
  JsonWriter json;
  json.begin_object();
  json.number("frame", frame);
  json.number("state", app.screen_state);
  json.number("resume_state", app.resume_state);
  json.number("quit", app.quit);
  json.number("save_error", app.save_error);
  json.number("display_state", app.display_state);
  json.number("h", game.screen.h);
  json.number("offset", game.screen.offset);
  json.text("window_title", game.window_title);
  json.text16("version_label", looks.version_label);
  // True only when all four font handles are above 0; a handle of 0 counts as failed here, the
  // same as a negative one.
  json.boolean("fonts_ok", looks.list_font > 0 && looks.small_font > 0 &&
                               looks.past_question_font > 0 && looks.label_font > 0);
  json.number("images_loaded", usable_image_count(game.images));
  json.number("sounds_loaded", loaded_sound_count(game.sounds));
  write_sounds_started(json, game.sounds);
  json.number("effect_volume", game.sounds.effect_volume);
  json.number("money", game.content.save.money);
  write_settings(json, game.content.save);
  write_categories(json, game.content);
  write_decks(json, game.content.decks);
  // The running tally goes in its own nested object, with its three values copied as they stand.
  json.begin_object("tally");
  json.number("questions", app.tally.questions);
  json.number("correct", app.tally.correct);
  json.number("percent", app.tally.percent);
  json.end_object();
  json.number("splash_fade", game.splash.fade_level);
  json.number("session_overlay", app.session_overlay);
  json.number("menu_overlay", app.menu_overlay);
  json.number("measured_period", app.measured_period);
  json.number("touch_library", game.touch.state);
  write_menu_dump(game, json);
  write_sea_dump(game, json);
  json.number("pointer_x", game.input.pointer_x);
  json.number("pointer_y", game.input.pointer_y);
  json.number("click", game.input.click);
  write_quiz(json, game);
  dump_progress(game.progress, game.content.save, json);
  write_theater_dump(game.theater, json);
  write_random_streams(json, game);
  json.end_object();
  return json.str();
}

}  // namespace zev2
