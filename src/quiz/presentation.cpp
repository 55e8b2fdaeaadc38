// Question panel, choice panels, digit-entry panel and the layout preview.
#include "quiz/presentation.h"

#include "assets/asset_tables.h"
#include "platform/platform.h"
#include "quiz/arithmetic.h"
#include "quiz/quiz_text.h"

namespace zev2 {
namespace {

// Four pre-faded copies of the keypad hint are made with these opacities, and digit_hint picks one
// by its fade level.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kTextOpacity = 200;
constexpr int kHintOpacity[kHintCopies] = {255, 190, 130, 70};
constexpr int kCounterTop = 5;
// This is the vertical distance between choice panels. Panel k sits at choice_y + 35 x (k - 1), so
// panel 3 is at choice_y + 70. With a strip height of 24 the rows never overlap.
constexpr int kChoiceRowStep = 35;
constexpr int kLogicalWidth = 960;

// With no width service, or a negative result, the width is 0. This makes an empty or unmeasurable
// text come out as a 2 px strip in strip_width.
int text_px(const QuizContext& ctx, const char16_t* text) {
  const int w = ctx.text_width != nullptr ? ctx.text_width(text, ctx.label_font) : 0;
  return w < 0 ? 0 : w;
}

// The 2 px margin matches the text's x offset in make_strip. The cap keeps the image within the
// texture limit: with the default 4096 a strip is at most 4094 px wide.
int strip_width(const QuizContext& ctx, const char16_t* text) {
  const int w = text_px(ctx, text) + 2;
  const int limit = ctx.max_texture_w - 2;
  return w < limit ? w : limit;
}

// A strip: the background stretched to the text, the text in white over it.
int make_strip(const QuizContext& ctx, const char16_t* text, int w) {
  // The draw target is left on the new strip, so every caller switches back to the screen
  // afterwards.
  const int strip = plat::make_image(w, kStripHeight);
  plat::set_draw_target(strip);
  plat::clear_draw_target();
  plat::draw_stretched(0, 0, w, kStripHeight, quiz_image(ctx, kImageInterface, kInterfaceStrip), true);
  plat::set_blend(plat::kBlendPremultiplied, kTextOpacity);
  plat::draw_text(2, 1, text, kWhite, ctx.label_font);
  plat::set_blend(plat::kBlendPremultiplied, 255);
  return strip;
}

void render_strips(QuizState& quiz, const QuizContext& ctx, const char16_t* t1, const char16_t* t2) {
  QuestionPanel& p = quiz.question_panel;
  plat::delete_image(p.strip1);
  plat::delete_image(p.strip2);
  p.strip1 = p.strip2 = -1;
  p.w1 = strip_width(ctx, t1);
  p.w2 = strip_width(ctx, t2);
  p.row1 = 15;
  p.strip1 = make_strip(ctx, t1, p.w1);
  if (p.w2 > 2) {
    p.row1 = 0;
    p.strip2 = make_strip(ctx, t2, p.w2);
  }
  plat::set_blend(plat::kBlendPremultiplied, 255);
  plat::set_draw_target(plat::kScreen);
}

// The right edge is x plus the smaller of width and limit, capped at 950. For example x 30, width
// 500, limit 384 gives 414. Width 1000 with limit 960 gives 990, which is capped to 950.
int right_end(int x, int width, int limit) {
  int right = x + width < x + limit ? x + width : x + limit;
  return right < kPanelRightLimit ? right : kPanelRightLimit;
}

// The strip is stretched between x and the right edge, so a text wider than the limit is squeezed
// rather than cut. The end caps are drawn at x - 10 and at that right edge.
void draw_strip(const QuizContext& ctx, int x, int y, int strip, int w) {
  const int right = right_end(x, w, ctx.settings->choice_width_limit);
  plat::draw_image(right, y, quiz_image(ctx, kImageInterface, kInterfaceStripRight), true);
  plat::draw_image(x - 10, y, quiz_image(ctx, kImageInterface, kInterfaceStripLeft), true);
  plat::draw_stretched(x, y, right, y + kStripHeight, strip, true);
}

// The panel's old strip is deleted before the new one replaces it. make_strip leaves the target on
// the strip, hence the reset to the screen.
void set_panel_text(const QuizContext& ctx, ChoicePanel& panel, const char16_t* text, int icon) {
  plat::delete_image(panel.strip);
  panel.width = strip_width(ctx, text);
  panel.strip = make_strip(ctx, text, panel.width);
  panel.icon = icon;
  plat::set_draw_target(plat::kScreen);
}

constexpr int kIconWidth = 24;        // the icon left of the strip
constexpr int kStripEndWidth = 12;    // the strip's rounded right end

// The hit box recorded here runs from the icon's left edge to the end of the rounded cap.
// choice_panel_at tests against exactly what this draw showed. Marks are drawn 3 px up and left of
// the icon, over it.
void draw_panel(const QuizContext& ctx, ChoicePanel& panel, int y, int mark) {
  const int x = ctx.settings->choice_x;
  const int right = right_end(x, panel.width, ctx.settings->choice_width_limit);
  panel.x1 = x - kIconWidth;
  panel.y1 = y;
  panel.x2 = right + kStripEndWidth;
  panel.y2 = y + kStripHeight;
  plat::draw_image(right, y, quiz_image(ctx, kImageInterface, kInterfaceStripRight), true);
  plat::draw_image(x - 24, y, panel.icon, true);
  plat::draw_stretched(x, y, right, y + kStripHeight, panel.strip, true);
  if (mark == kMarkRight) {
    plat::draw_image(x - 27, y - 3, quiz_image(ctx, kImageMarks, kMarkPictureRight), true);
  }
  if (mark == kMarkWrong) {
    plat::draw_image(x - 27, y - 3, quiz_image(ctx, kImageMarks, kMarkPictureWrong), true);
  }
}

bool entry_finished(const QuizState& quiz) {
  return quiz.judge.chosen_button != 0 && quiz.judge.next_digit < 0;
}

// made is set before the size check, so a hint picture that cannot be measured is not retried
// every frame. In that case the copies stay -1.
void make_hint_copies(QuizState& quiz, const QuizContext& ctx) {
  DigitHint& hint = quiz.hint;
  hint.made = 1;
  const int source = quiz_image(ctx, kImageInterface, kInterfaceDigitHint);
  int w = 0, h = 0;
  if (!plat::image_size(source, &w, &h) || w < 1 || h < 1) return;
  for (int i = 0; i < kHintCopies; ++i) {
    hint.copies[i] = plat::make_image(w, h);
    plat::set_draw_target(hint.copies[i]);
    plat::clear_draw_target();
    plat::set_blend(plat::kBlendPremultiplied, kHintOpacity[i]);
    plat::draw_image(0, 0, source, true);
  }
  plat::set_blend(plat::kBlendPremultiplied, 255);
  plat::set_draw_target(plat::kScreen);
}

// The fade climbs by 1 per frame up to 10 while entry is unfinished and falls once it is finished,
// so the hint fades in and then out. Fade 10 uses copy 0, 7..9 copy 1, 4..6 copy 2 and 1..3 copy
// 3. The draw uses the level from before this frame's step.
void digit_hint(QuizState& quiz, const QuizContext& ctx) {
  DigitHint& hint = quiz.hint;
  if (!hint.made) make_hint_copies(quiz, ctx);
  const bool touch_seen = ctx.touch_seen != nullptr && *ctx.touch_seen;
  if (!touch_seen && hint.fade > 0) {
    const int copy = hint.fade >= 10 ? 0 : (hint.fade >= 7 ? 1 : (hint.fade >= 4 ? 2 : 3));
    plat::draw_image(ctx.settings->choice_x, ctx.settings->choice_y + 30, hint.copies[copy], true);
  }
  if (entry_finished(quiz)) {
    if (hint.fade > 0) hint.fade -= 1;
  } else if (hint.fade < kHintFadeTop) {
    hint.fade += 1;
  }
}

// The counter stops at 5, so the panel text is rebuilt only on the first answering frame after a
// reset. The marked mode redraws the panel as it is, with no hint.
void digit_entry_panel(QuizState& quiz, const QuizContext& ctx, int mode) {
  ChoicePanels& panels = quiz.choice_panels;
  if (mode == kChoicesAnswering && panels.counter == 1) {
    char16_t text[kAnswerUnits];
    int icon = 0;
    digit_entry_text(quiz, text, kAnswerUnits, &icon);
    set_panel_text(ctx, panels.panel[1], text, quiz_image(ctx, kImageDigitMarks, icon));
  }
  draw_panel(ctx, panels.panel[1], ctx.settings->choice_y, kMarkNone);
  if (mode != kChoicesAnswering) return;
  digit_hint(quiz, ctx);
  if (panels.counter < kCounterTop) panels.counter += 1;
}

}  // namespace

void lay_out_question_text(const char16_t* text, int width, int media_kind, char16_t* line1,
                           char16_t* line2) {
  const int slash = find_char(text, u'/');
  if (slash >= 0 && media_kind == kPlainText) {
    put_text_part(line1, kAnswerUnits, text, slash < kLineChars ? slash : kLineChars);
    const char16_t* rest = text + slash + 1;
    const int second = find_char(rest, u'/');
    const int n = second >= 0 ? second : text_units(rest);
    put_text_part(line2, kAnswerUnits, rest, n < kLineChars ? n : kLineChars);
    return;
  }
  if (width <= kWideQuestionPx) {
    put_text(line1, kAnswerUnits, text);
    line2[0] = 0;
    return;
  }
  const int n = text_units(text);
  const int first = (n + 1) / 2;
  put_text_part(line1, kAnswerUnits, text, first);
  put_text(line2, kAnswerUnits, text + first);
}

// The reset mode only zeroes the counter. The next call, with counter 0, does the one-time work
// for the question.
void question_panel(QuizState& quiz, QuizContext& ctx, int mode, int freeze) {
  QuestionPanel& p = quiz.question_panel;
  CurrentQuestion& q = quiz.question;
  if (mode == kPanelReset) {
    p.counter = 0;
    return;
  }
  const bool picture = q.media_kind == kPngPicture || q.media_kind == kJpegPicture;
  if (p.counter == 0) {
    if (q.media_kind == kPlainText) {
      render_strips(quiz, ctx, q.line1, q.line2);
    } else if (picture) {
      // Sizes below 2 are raised to 2, which keeps the divisions finite. The fit is the smaller of
      // the two ratios: a 1920 x 1080 picture on a 960 x 540 screen gives 0.5.
      int w = 0, h = 0;
      plat::image_size(q.picture, &w, &h);
      p.picture_w = w < 2 ? 2 : w;
      p.picture_h = h < 2 ? 2 : h;
      const double fx = static_cast<double>(kLogicalWidth) / p.picture_w;
      const double fy = static_cast<double>(ctx.screen_h) / p.picture_h;
      p.fit = fx < fy ? fx : fy;
    } else {
      // Sound volume is 1.3 times the effect volume, capped at 255. 135 gives 175, and 230 would
      // give 299 and is capped.
      const int volume = static_cast<int>(ctx.effect_volume * 1.3);
      plat::set_sound_volume(q.sound, volume < 255 ? volume : 255);
      plat::play_sound(q.sound, plat::kPlayBackground, true);
      render_strips(quiz, ctx, u"～音声問題～", u"");
    }
  }
  if (p.counter < kCounterTop) p.counter += 1;
  // The answer time is taken every frame unless it is frozen. With no clock it keeps its last
  // value.
  if (freeze == 0 && ctx.clock != nullptr) q.answer_time = ctx.clock() - q.start_time;

  // During digit entry the text is skipped while the hide countdown says so. Otherwise nothing is
  // drawn until the counter has reached 5.
  if (!picture) {
    if (quiz.judge.digit_entry && hide_countdown(quiz, ctx, kHideAdvance)) return;
    if (p.counter <= 4) return;
    const int x = ctx.settings->question_x - 17;
    const int y = ctx.settings->question_y;
    draw_strip(ctx, x, y + p.row1, p.strip1, p.w1);
    if (p.w2 > 2) draw_strip(ctx, x, y + p.row2, p.strip2, p.w2);
    return;
  }
  // A scale outside 0 to 1 (or NaN) falls back to 0.5. The picture is drawn centred on picture_x,
  // picture_y at scale times fit, for example 0.4 x 0.5 = 0.2.
  if (p.counter <= 4) return;
  double scale = ctx.settings->picture_scale;
  if (!(scale > 0.0 && scale <= 1.0)) scale = 0.5;
  const double s = scale * p.fit;
  plat::draw_rotated_pivot(static_cast<float>(ctx.settings->picture_x),
                           static_cast<float>(ctx.settings->picture_y), p.picture_w / 2.0f,
                           p.picture_h / 2.0f, s, s, 0.0, q.picture, q.media_kind == kPngPicture);
}

void reset_choice_counter(QuizState& quiz) { quiz.choice_panels.counter = 0; }

// The correct choice is marked right even when it was the one chosen; only a chosen other choice
// is marked wrong.
int choice_mark(const QuizState& quiz, int k) {
  if (k == quiz.question.correct_choice) return kMarkRight;
  if (k == quiz.judge.chosen_button) return kMarkWrong;
  return kMarkNone;
}

// Once finished, the full answer is shown with icon 1 (right) or 2 (wrong). Mid-entry it shows the
// digits above next_digit. For 472 with next_digit 1, the divisor 100 gives "4".
void digit_entry_text(const QuizState& quiz, char16_t* out, int units, int* icon_variant) {
  const Judgement& j = quiz.judge;
  *icon_variant = 0;
  if (j.chosen_button == 0) {
    out[0] = 0;
  } else if (j.next_digit < 0) {
    put_text(out, units, quiz.question.answer);
    *icon_variant = quiz.question.correct ? 1 : 2;
  } else {
    long long divisor = 1;
    for (int k = 0; k <= j.next_digit; ++k) divisor *= 10;
    put_number(out, units, j.answer_number / divisor);
  }
}

// shown is cleared on every call, so clicks only hit panels the latest call drew.
void choice_panels(QuizState& quiz, QuizContext& ctx, int mode) {
  ChoicePanels& panels = quiz.choice_panels;
  panels.shown = 0;
  if (mode == kChoicesReset) {
    panels.counter = 0;
    return;
  }
  if (quiz.judge.digit_entry) {
    digit_entry_panel(quiz, ctx, mode);
    return;
  }
  const int y0 = ctx.settings->choice_y;
  if (mode == kChoicesMarked) {
    for (int k = 1; k <= kChoiceCount; ++k) {
      draw_panel(ctx, panels.panel[k], y0 + kChoiceRowStep * (k - 1), choice_mark(quiz, k));
    }
    panels.shown = 1;
    return;
  }
  // While answering, calls with counter 1..4 each build one choice. All four are drawn once the
  // counter passes 4, which is the sixth call after a reset.
  const int c = panels.counter;
  if (c >= 1 && c <= kChoiceCount) {
    set_panel_text(ctx, panels.panel[c], quiz.question.choices[c - 1],
                   quiz_image(ctx, kImagePadMarks, c - 1));
  }
  if (c > 4) {
    for (int k = 1; k <= kChoiceCount; ++k) {
      draw_panel(ctx, panels.panel[k], y0 + kChoiceRowStep * (k - 1), kMarkNone);
    }
    panels.shown = 1;
  }
  if (panels.counter < kCounterTop) panels.counter += 1;
}

// The first panel whose half-open box holds the point wins. Nothing is hit while the panels are
// hidden or digit entry is on.
int choice_panel_at(const QuizState& quiz, int x, int y) {
  const ChoicePanels& panels = quiz.choice_panels;
  if (!panels.shown || quiz.judge.digit_entry) return 0;
  for (int k = 1; k <= kChoiceCount; ++k) {
    const ChoicePanel& p = panels.panel[k];
    if (x >= p.x1 && x < p.x2 && y >= p.y1 && y < p.y2) return k;
  }
  return 0;
}

// Pressing on panel 2 arms it, holding keeps it armed, and letting go answers 2. Sliding onto
// another panel disarms the click, and it stays disarmed even if the pointer comes back. Because
// last_click starts at 1 and a lockout sets it, a click already held at start or through a lockout
// never arms.
int track_panel_click(PanelClick& click, int panel, int click_level, bool locked) {
  int answer = 0;
  if (locked) {
    click.armed = 0;        // what the button does during a lockout is not seen
    click.last_click = 1;
  } else if (click_level) {
    if (!click.last_click) click.armed = panel;
    else if (panel != click.armed) click.armed = 0;   // slid off its panel
    click.last_click = 1;
  } else {
    if (click.last_click) answer = click.armed;
    click.armed = 0;
    click.last_click = 0;
  }
  return answer;
}


// Handles go back to -1 so a repeat call does not delete them twice. Clearing made has the hint
// copies rebuilt on their next use.
void release_panel_images(QuizState& quiz) {
  plat::delete_image(quiz.question_panel.strip1);
  plat::delete_image(quiz.question_panel.strip2);
  quiz.question_panel.strip1 = quiz.question_panel.strip2 = -1;
  for (ChoicePanel& panel : quiz.choice_panels.panel) {
    plat::delete_image(panel.strip);
    panel.strip = -1;
  }
  for (int& copy : quiz.hint.copies) {
    plat::delete_image(copy);
    copy = -1;
  }
  quiz.hint.made = 0;
}

}  // namespace zev2
