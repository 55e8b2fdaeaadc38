// zev2-drive: runs the game's real start-up, splash and frame loop with
// scripted input, a virtual clock (floor(f * 1000 / 60) ms during frame f) and
// a fixed random seed, so that a run repeats frame for frame. Screenshots and
// state dumps come out where the script asks for them.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame_hooks.h"
#include "app/game.h"
#include "app/state_dump.h"
#include "platform/driver_hooks.h"
#include "platform/platform.h"
#include "script.h"

namespace {

struct Options {
  std::string dir;
  std::string script_path;
  uint32_t seed = 1;
  int frames = 100000;
  int monitor_w = 1920, monitor_h = 1080;
  bool gamepad = false;
  plat::Video video = plat::Video::kHidden;
  bool realtime = false;
  bool live = false;   // the script comes from standard input while the game runs
  bool file_fault = false;          // --file-fault: a fault plan for the file calls of saves
  plat::FileFaultPlan fault_plan;
};

struct Driver {
  std::vector<drive::ScriptLine> script;
  size_t next = 0;                  // first script line not yet run
  Options options;
  int release_click_at = -1;        // frame on which a click's button goes up
  std::vector<std::string> shots;   // this frame's screenshots
  bool dump = false;                // this frame ends with a state dump
  bool end = false;                 // the script ends the run after this frame
  // Live input: lines read so far, the frame of the last one, the last frame
  // a dump closed, and whether standard input has ended or held a bad line.
  int lines_read = 0;
  int last_frame = 0;
  int closed_frame = -1;
  bool input_over = false;
  bool failed = false;
};

int64_t virtual_time_of_frame(int frame) { return static_cast<int64_t>(frame) * 1000 / 60; }

void run_script_line(Driver& d, const drive::ScriptLine& line, int frame) {
  using drive::Command;
  switch (line.command) {
    case Command::kKey:
      plat::inject_key(line.a, line.down || line.tap);
      if (line.tap) plat::inject_key(line.a, false);
      break;
    case Command::kMouse: plat::inject_mouse_move(line.a, line.b); break;
    case Command::kButton: plat::inject_mouse_button(line.down); break;
    case Command::kClick:
      plat::inject_mouse_move(line.a, line.b);
      plat::inject_mouse_button(true);
      d.release_click_at = frame + 1;
      break;
    case Command::kTap:   // down and up before the frame's poll
      plat::inject_mouse_move(line.a, line.b);
      plat::inject_mouse_button(true);
      plat::inject_mouse_button(false);
      break;
    case Command::kTouch:
      if (line.tap) {   // down and up before the frame's poll
        plat::inject_touch(line.a, 1, line.c, line.d);
        plat::inject_touch(line.a, 0, line.c, line.d);
      } else {
        plat::inject_touch(line.a, line.b, line.c, line.d);
      }
      break;
    case Command::kPad:
      plat::inject_pad(line.pad_bit, line.down || line.tap);
      if (line.tap) plat::inject_pad(line.pad_bit, false);
      break;
    case Command::kClose: plat::inject_close(); break;
    case Command::kMaximize: plat::inject_maximise(); break;
    case Command::kDate: plat::set_date(line.a, line.b, line.c); break;
    case Command::kShot: d.shots.push_back(line.file); break;
    case Command::kDump: d.dump = true; break;
    case Command::kEnd: d.end = true; break;
  }
}

// Live input: reads standard input until frame's lines are all known: a line
// of a later frame, a dump of this frame (which closes it) or the end of the
// input. A line for a frame that has already run ends the run with a message.
void read_live_lines(Driver& d, int frame) {
  auto known = [&] {
    return d.input_over || d.closed_frame >= frame ||
           (d.script.size() > d.next && d.script.back().frame > frame);
  };
  std::string text;
  while (!known()) {
    if (!std::getline(std::cin, text)) {
      d.input_over = true;
      break;
    }
    drive::ScriptLine line;
    bool blank = false;
    std::string error;
    const int number = ++d.lines_read;
    if (drive::parse_script_line(text, number, d.options.gamepad, d.last_frame, line, blank, error) &&
        !blank && line.frame <= d.closed_frame) {
      error = "script line " + std::to_string(number) + ": frame " + std::to_string(line.frame) +
              " was closed by its dump";
    }
    if (!error.empty()) {
      std::fprintf(stderr, "zev2-drive: %s\n", error.c_str());
      d.failed = d.end = d.input_over = true;
      break;
    }
    if (blank) continue;
    d.script.push_back(line);
    if (line.command == drive::Command::kDump) d.closed_frame = line.frame;
  }
}

void on_begin_frame(zev2::Game&, int frame, void* user) {
  Driver& d = *static_cast<Driver*>(user);
  if (d.options.live) read_live_lines(d, frame);
  if (!d.options.realtime) plat::set_virtual_time_ms(virtual_time_of_frame(frame));
  if (d.release_click_at == frame) {
    plat::inject_mouse_button(false);
    d.release_click_at = -1;
  }
  while (d.next < d.script.size() && d.script[d.next].frame <= frame) {
    run_script_line(d, d.script[d.next++], frame);
  }
}

void on_frame_drawn(zev2::Game&, int frame, void* user) {
  Driver& d = *static_cast<Driver*>(user);
  for (const std::string& file : d.shots) {
    if (d.options.video == plat::Video::kNone) {
      std::fprintf(stderr, "zev2-drive: frame %d: shot %s: no pixels with --video none\n", frame,
                   file.c_str());
    } else if (!plat::save_screen_png(file.c_str())) {
      std::fprintf(stderr, "zev2-drive: frame %d: shot %s failed\n", frame, file.c_str());
    }
  }
  d.shots.clear();
}

bool on_end_frame(zev2::Game& game, int frame, void* user) {
  Driver& d = *static_cast<Driver*>(user);
  on_frame_drawn(game, frame, user);   // shots of a frame that ended early
  if (d.dump) {
    std::string line = zev2::state_dump(game, frame);
    if (d.options.file_fault && !line.empty() && line.back() == '}') {
      // the fault plan's counts, in runs that have one
      const plat::FileFaultCounts counts = plat::file_fault_counts();
      line.pop_back();
      line += ",\"file_faults\":{\"calls\":" + std::to_string(counts.calls) +
              ",\"injected\":" + std::to_string(counts.injected) + "}}";
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    d.dump = false;
  }
  return !d.end && frame + 1 < d.options.frames;
}

void on_start_up_flip(int flips, void* user) {
  Driver& d = *static_cast<Driver*>(user);
  if (!d.options.realtime) plat::set_virtual_time_ms(virtual_time_of_frame(flips));
}

int usage(const char* why) {
  std::fprintf(stderr,
               "zev2-drive: %s\nusage: zev2-drive [--dir DIR] [--script FILE|-] [--seed N] "
               "[--frames N] [--monitor WxH] [--gamepad] [--video hidden|window|none] "
               "[--realtime] [--live] [--file-fault [CALL:]N:KIND]\n",
               why);
  return 1;
}

bool parse_options(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (arg == "--gamepad") {
      o.gamepad = true;
    } else if (arg == "--realtime") {
      o.realtime = true;
    } else if (arg == "--live") {
      o.live = true;
    } else if (arg == "--dir" && (v = value())) {
      o.dir = v;
    } else if (arg == "--script" && (v = value())) {
      o.script_path = v;
    } else if (arg == "--seed" && (v = value())) {
      o.seed = static_cast<uint32_t>(std::strtoul(v, nullptr, 10));
    } else if (arg == "--frames" && (v = value())) {
      o.frames = std::atoi(v);
      if (o.frames <= 0) return error = "--frames wants a positive number", false;
    } else if (arg == "--monitor" && (v = value())) {
      if (std::sscanf(v, "%dx%d", &o.monitor_w, &o.monitor_h) != 2 || o.monitor_w <= 0 ||
          o.monitor_h <= 0) {
        return error = "--monitor wants WxH", false;
      }
    } else if (arg == "--file-fault" && (v = value())) {
      if (!plat::parse_file_fault(v, &o.fault_plan)) {
        return error = "--file-fault wants [write:|flush:|close:|rename:|sync:]N:io|full|crash", false;
      }
      o.file_fault = true;
    } else if (arg == "--video" && (v = value())) {
      const std::string mode = v;
      if (mode == "hidden") o.video = plat::Video::kHidden;
      else if (mode == "window") o.video = plat::Video::kWindow;
      else if (mode == "none") o.video = plat::Video::kNone;
      else return error = "--video wants hidden, window or none", false;
    } else {
      return error = "bad option " + arg, false;
    }
  }
  if (o.live && !o.script_path.empty() && o.script_path != "-") {
    return error = "--live reads the script from standard input", false;
  }
  return true;
}

bool read_script_text(const std::string& path, std::string& text) {
  if (path.empty()) return true;
  std::stringstream buffer;
  if (path == "-") {
    buffer << std::cin.rdbuf();
  } else {
    // Through the platform, so that a UTF-8 name opens on every system.
    std::FILE* file = plat::open_file(path.c_str(), "rb");
    if (file == nullptr) return false;
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) buffer.write(chunk, static_cast<std::streamsize>(n));
    std::fclose(file);
  }
  text = buffer.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  static Driver driver;
  std::string error;
  if (!parse_options(argc, argv, driver.options, error)) return usage(error.c_str());
  const Options& o = driver.options;
  std::string text;
  if (!o.live && !read_script_text(o.script_path, text)) return usage(("cannot read " + o.script_path).c_str());
  if (!drive::parse_script(text, o.gamepad, driver.script, error)) {
    std::fprintf(stderr, "zev2-drive: %s\n", error.c_str());
    return 1;
  }
  if (!o.dir.empty() && !plat::change_folder(o.dir.c_str())) return usage(("cannot enter " + o.dir).c_str());

  plat::RunOptions run;
  run.video = o.video;
  run.monitor_w = o.monitor_w;
  run.monitor_h = o.monitor_h;
  run.virtual_clock = !o.realtime;
  run.scripted_input = true;
  run.gamepad = o.gamepad;
  run.vsync = o.realtime;
  run.silent = !o.realtime;
  run.seed = o.seed;
  plat::configure(run);
  plat::set_date(2024, 5, 3);
  if (!o.realtime) plat::set_virtual_time_ms(0);

  zev2::FrameHooks hooks;
  hooks.begin_frame = on_begin_frame;
  hooks.frame_drawn = on_frame_drawn;
  hooks.end_frame = on_end_frame;
  hooks.start_up_flip = on_start_up_flip;
  hooks.skip_waits = !o.realtime;
  hooks.user = &driver;
  zev2::set_frame_hooks(&hooks);
  if (o.file_fault) plat::set_file_faults(&o.fault_plan);
  const int result = zev2::run_game();
  return driver.failed ? 1 : result;
}
