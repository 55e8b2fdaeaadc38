// The theater's members of the driver's state dump:
//   theater:       load_state, playing (0 none, 1 audio, 2 movie), paused,
//                  item_id, pick, failures, title_caption, time_caption,
//                  position_ms
//   picture_show:  state, item_id, history (the 19 most recent picks, newest
//                  first, 0 = none), transition {n, a}, waiting (1 while the
//                  first request waits for another media load to end)
#include "theater/theater_dump.h"

#include "core/json_writer.h"
#include "theater/theater.h"

namespace zev2 {

void write_theater_dump(const Theater& t, JsonWriter& j) {
  const Playback& p = t.player;
  j.begin_object("theater");
  j.number("load_state", p.load_state);
  j.number("playing", theater_playing_kind(t));
  j.number("paused", p.paused);
  j.number("item_id", p.item_id);
  j.number("pick", p.pick);
  j.number("failures", p.failures);
  j.number("title_caption", t.captions.title_counter);
  j.number("time_caption", t.captions.time_counter);
  j.number("position_ms", theater_position_ms(t));
  j.end_object();

  const PictureShow& show = t.pictures;
  j.begin_object("picture_show");
  j.number("state", show.state);
  j.number("item_id", show.item_id);
  j.begin_array("history");
  for (int i = 0; i < kPickHistory; ++i) j.number(nullptr, show.history[i]);
  j.end_array();
  j.begin_object("transition");
  j.number("n", show.n);
  j.real("a", show.a, 4);
  j.end_object();
  j.number("waiting", show.waiting);
  j.end_object();
}

}  // namespace zev2
