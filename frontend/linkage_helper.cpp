// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/linkage_helper.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "calc/calc_state.h"
#include "calc/recalculation.h"
#include "frontend/display_texts.h"
#include "frontend/messages.h"
#include "frontend/units.h"

namespace kelvamor {
namespace {

// Checks every combination of a servo-arm hole and a control-horn hole and turns the ranked
// results into rows and notes for display. RankLinkagePairs reads both lists, runs one
// recalculation and servo check per pair and sorts with Before; PresentLinkage then only formats,
// using the order it is given for the rank numbers. LinkageHelper chains the two and skips the
// calculation when both lists are blank. Nothing is kept between calls, but both steps must
// receive the same settings, since the rated torque's unit affects the sorting as well as the
// shown loads.
constexpr std::string_view kNone = "—";

// The first key of the ranking: within the travel, beyond it, unreachable, not computed.
int TravelClass(const LinkagePair& pair) {
  // Without a computed travel there is nothing to rank by, so such a pair sorts behind even the
  // unreachable ones.
  if (!pair.report.travel) return 3;
  switch (pair.report.travel->verdict) {
    case TravelVerdict::kWithin:
      return 0;
    case TravelVerdict::kBeyondTravel:
      return 1;
    case TravelVerdict::kUnreachable:
      return 2;
  }
  return 3;
}

// The largest load in `unit` as its row shows it, three significant digits, read back; none
// without one.
std::optional<double> ShownLoad(const LinkagePair& pair, MomentUnit unit) {
  if (!pair.report.load.peak) return std::nullopt;
  // The sign only tells the direction of the load; its size is what the servo has to hold.
  const double load = ConvertMoment(std::fabs(pair.report.load.peak->servoMoment), unit);
  // Comparing the rounded value keeps the order explainable from the table: 1.271 and 1.274 both
  // show as 1.27, so they tie and the hole lengths decide. The unit matters, since rounding
  // happens after conversion.
  const ReadValue shown = ReadDecimal(PeopleNumber(load));
  // If the shown text does not read back as a number, the unrounded load stands in, so the pair
  // still counts as having one.
  return shown.ok() ? std::optional<double>(shown.value) : std::optional<double>(load);
}

// The ranking of the header, as "a before b".
bool Before(const LinkagePair& a, const LinkagePair& b, MomentUnit unit) {
  const int class_a = TravelClass(a);
  const int class_b = TravelClass(b);
  // From here on both pairs share one class, which is why testing class_a alone is enough below.
  if (class_a != class_b) return class_a < class_b;
  const double ratio_a = a.horn / a.arm;
  const double ratio_b = b.horn / b.arm;
  // The direction flips with the class. Within the travel 21 ÷ 14 = 1.5 goes before 18 ÷ 14 =
  // 1.29; beyond it 21 ÷ 12 = 1.75 goes before 18 ÷ 10 = 1.8.
  if (ratio_a != ratio_b) return class_a == 0 ? ratio_a > ratio_b : ratio_a < ratio_b;
  const std::optional<double> load_a = ShownLoad(a, unit);
  const std::optional<double> load_b = ShownLoad(b, unit);
  if (load_a != load_b) {
    // The optionals differ, so at most one is empty; the pair that has a load goes first. Only
    // after this test may both be dereferenced.
    if (!load_a || !load_b) return load_a.has_value();
    return *load_a < *load_b;
  }
  if (a.horn != b.horn) return a.horn > b.horn;
  // Two pairs with equal lengths give false both ways round, as std::sort requires of a strict
  // ordering.
  return a.arm > b.arm;
}

std::string Length(double mm) { return EchoNumber(mm) + " mm"; }

// Returns the cell's text and sets `tone` only for a travel that is too large or unreachable.
// Otherwise the caller's value stays, so it must come in with the neutral default.
std::string TravelText(const LinkagePair& pair, Tone& tone) {
  if (!pair.report.travel) return std::string(kNone);
  const LinkageTravel& travel = *pair.report.travel;
  switch (travel.verdict) {
    case TravelVerdict::kWithin:
      // The angle is shown without its sign, since the servo travel is given as the same angle to
      // either side.
      return "θ " + PeopleNumber(std::fabs(travel.angle)) + "°";
    case TravelVerdict::kBeyondTravel:
      tone = Tone::kWarning;
      return "θ " + PeopleNumber(std::fabs(travel.angle)) + "° " +
             std::string(VerdictWords(travel.verdict));
    case TravelVerdict::kUnreachable:
      // No angle here: the arcsine has no value once its argument exceeds 1, as with 21 ÷ 8 × sin
      // 25° = 1.11.
      tone = Tone::kBad;
      return std::string(VerdictWords(travel.verdict));
  }
  return std::string(kNone);
}

// Fills the cells first and builds the spoken sentence from their texts, so a screen reader hears
// the same numbers and units as the table shows. `rank` counts from 1 and is taken as given.
LinkageRow RowOf(const LinkagePair& pair, std::size_t rank, MomentUnit unit) {
  LinkageRow row;
  // LinkageRow::cell gives read access only; this gives the writable cell.
  const auto cell = [&row](LinkageColumn column) -> LinkageCell& {
    return row.cells[static_cast<std::size_t>(column)];
  };
  cell(LinkageColumn::kRank).text = std::to_string(rank);
  cell(LinkageColumn::kArm).text = Length(pair.arm);
  cell(LinkageColumn::kHorn).text = Length(pair.horn);
  LinkageCell& travel = cell(LinkageColumn::kTravel);
  // One call fills both members of the cell: the text by its result, the tone through the
  // reference.
  travel.text = TravelText(pair, travel.tone);
  const ServoReport& report = pair.report;
  cell(LinkageColumn::kLoad).text =
      report.load.peak
          ? PeopleNumber(ConvertMoment(std::fabs(report.load.peak->servoMoment), unit)) + " " +
                std::string(InfoOf(unit).symbol)
          : std::string(kNone);
  // Without a verdict the cell stays empty, `sufficient` stays false and the sentence below ends
  // with the load.
  if (report.verdict) {
    row.sufficient = *report.verdict == ServoVerdict::kSufficient;
    LinkageCell& verdict = cell(LinkageColumn::kVerdict);
    verdict.text = VerdictWords(*report.verdict);
    verdict.tone = row.sufficient ? Tone::kGood : Tone::kBad;
  }
  // Must come after the cells are filled, because it copies their texts.
  row.accessibleName =
      Tr(Msg("Rang {0}: Servohebel {1}, Ruderhorn {2}, Servoweg {3}, größte Last {4}"),
         {cell(LinkageColumn::kRank).text, cell(LinkageColumn::kArm).text,
          cell(LinkageColumn::kHorn).text, travel.text, cell(LinkageColumn::kLoad).text});
  if (report.verdict) row.accessibleName += ", " + cell(LinkageColumn::kVerdict).text;
  return row;
}

// "Kein Lochpaar erreicht den Ausschlag: …", with the pair that misses by least: the
// shortest horn on the longest arm.
std::string NoPairReaches(const LinkagePairs& pairs) {
  // Dereferencing these results needs non-empty lists. PresentLinkage calls this only when there
  // are pairs, and a pair exists only if both lists had an entry.
  const double horn = *std::min_element(pairs.horn.values.begin(), pairs.horn.values.end());
  const double arm = *std::max_element(pairs.arm.values.begin(), pairs.arm.values.end());
  std::string note(Tr(Msg("Kein Lochpaar erreicht den Ausschlag")));
  for (const LinkagePair& pair : pairs.pairs) {
    // Exact comparison of doubles works because RankLinkagePairs copied the lengths unchanged from
    // these same lists. The pair has to be searched for, as its place depends on the sorting.
    if (pair.horn != horn || pair.arm != arm || !pair.report.travel) continue;
    const LinkageTravel& travel = *pair.report.travel;
    // With a shortest horn of 21 mm, a longest arm of 8 mm and 25°, the pushrod needs 21 × 0.4226
    // = 8.87 mm, more than the 8 mm the arm can give.
    note += Tr(Msg(": schon das kürzeste Ruderhorn braucht {0} × sin {1}° = {2} mm Weg der "
                   "Schubstange, mehr als der längste Servohebel ({3}) geben kann"),
               {Length(horn), EchoNumber(std::fabs(travel.deflection)),
                PeopleNumber(std::fabs(travel.pushrod)), Length(arm)});
  }
  return note;
}

// The fixed words of one hole input. The access key is held once per language, since it should
// follow the caption as translated; caption and description are catalogue messages.
struct HoleInputWords {
  std::string_view key;
  Msg caption;
  char accessKey;
  char englishAccessKey;
  std::string_view placeholder;
  Msg description;
};
// Indexed by HoleSide, servo arm first. PresentLinkage walks this table, the lists and the typed
// texts with one index, so a different order here would put the words on the wrong input.
constexpr std::array<HoleInputWords, 2> kHoleInputWords = {{
    {"armHoles", "Löcher am Servohebel", 'V', 'A', "8 10 12 14",
     "Abstände der Löcher im Servohebel von der Drehachse des Servos, in mm, durch "
     "Leerzeichen, „;“ oder „, “ getrennt, Dezimalstellen mit Punkt"},
    {"hornHoles", "Löcher am Ruderhorn", 'D', 'H', "12 15 18 21",
     "Abstände der Löcher im Ruderhorn von der Scharnierlinie, in mm, durch Leerzeichen, "
     "„;“ oder „, “ getrennt, Dezimalstellen mit Punkt"},
}};

// Only spaces and tabs count as blank. Anything else is text, even if it is no number, so a
// mistyped list still brings up the helper and its problem message.
bool HasText(std::string_view text) {
  return text.find_first_not_of(" \t") != std::string_view::npos;
}

}  // namespace

bool WantsLinkageHelper(const ServoSettings& settings) {
  // One list is enough, so the helper becomes active as soon as either is filled in.
  return HasText(settings.armHoles) || HasText(settings.hornHoles);
}

// Tries each arm hole with each horn hole, so 4 and 4 holes mean 16 recalculations. The caller's
// texts and settings are not changed.
LinkagePairs RankLinkagePairs(const FieldTexts& texts, const ServoSettings& settings) {
  LinkagePairs result;
  result.arm = ReadHoles(settings.armHoles);
  result.horn = ReadHoles(settings.hornHoles);
  // Checked only after both lists are read, so that a problem in each can be reported at once. The
  // lists go back with the result, the pairs stay empty.
  if (!result.arm.ok() || !result.horn.ok()) return result;
  for (std::size_t a = 0; a < result.arm.values.size(); ++a) {
    for (std::size_t h = 0; h < result.horn.values.size(); ++h) {
      LinkagePair pair;
      pair.armText = result.arm.texts[a];
      pair.hornText = result.horn.texts[h];
      pair.arm = result.arm.values[a];
      pair.horn = result.horn.values[h];
      // A fresh copy for each pair: only the two lever texts are replaced, the other fields count
      // as entered.
      FieldTexts with_pair = texts;
      // The entry goes in as typed and not as a reformatted number, so the recalculation reads the
      // same characters as it would from the field.
      with_pair[static_cast<std::size_t>(Feld::TSH)] = pair.armText;
      with_pair[static_cast<std::size_t>(Feld::TRH)] = pair.hornText;
      // A new state for each pair keeps one pair's calculation from influencing the next.
      CalcState state;
      const Outcome outcome = Recalculate(state, with_pair);
      // The check needs the same texts the outcome was calculated from; the original `texts` would
      // describe other levers.
      pair.report = CheckServo(outcome, with_pair, settings);
      // `pair` is moved from here and must not be read afterwards.
      result.pairs.push_back(std::move(pair));
    }
  }
  // Done once all reports exist, since Before reads travel and load from them. std::sort does not
  // keep the order of equal elements, but pairs tie completely only when both lengths are equal.
  std::sort(result.pairs.begin(), result.pairs.end(),
            [unit = settings.unit](const LinkagePair& a, const LinkagePair& b) {
              return Before(a, b, unit);
            });
  return result;
}

// Formats without calculating: `pairs` must come from RankLinkagePairs with these settings, or be
// empty when both hole texts are blank. Titles and inputs are filled even then, so the user has
// somewhere to type.
LinkageView PresentLinkage(const LinkagePairs& pairs, const ServoSettings& settings) {
  LinkageView view;
  view.title = Tr(Msg("Lochpaare"));
  view.description = Tr(Msg(
      "Prüft jedes Paar aus einem Loch des Servohebels und einem des Ruderhorns mit dem "
      "Servo oben und ordnet sie: zuerst die Paare im Servoweg, die ihn am weitesten nutzen "
      "(feinste Auflösung, kleinste Last), dann die über dem Servoweg, zuletzt die nicht "
      "erreichbaren."));
  view.active = WantsLinkageHelper(settings);
  // Same order as kHoleInputWords and HoleSide: servo arm at 0, control horn at 1. The arrays hold
  // pointers into the arguments and so copy nothing.
  const std::array<const HoleList*, 2> lists = {&pairs.arm, &pairs.horn};
  const std::array<const std::string*, 2> typed = {&settings.armHoles, &settings.hornHoles};
  for (std::size_t i = 0; i < 2; ++i) {
    const HoleInputWords& words = kHoleInputWords[i];
    HoleInputView& input = view.inputs[i];
    input.key = words.key;
    input.text = *typed[i];
    input.caption = words.caption;
    input.accessKey =
        CurrentLanguage() == Language::kEnglish ? words.englishAccessKey : words.accessKey;
    input.suffix = "mm";
    input.placeholder = words.placeholder;
    input.accessibleName = HoleListName(static_cast<HoleSide>(i));
    input.accessibleDescription = words.description;
    input.tooltip = words.description;
    // An inactive helper marks nothing: two blank inputs are its resting state, not a mistake.
    if (view.active && !lists[i]->ok()) {
      // The one message reaches the user by three ways: the description for screen readers, a
      // second line of the tooltip, and the notes.
      const std::string problem = HoleProblemText(static_cast<HoleSide>(i), *lists[i]);
      input.marked = true;
      input.accessibleDescription += ". " + problem;
      input.tooltip += "\n" + problem;
      view.notes.push_back(problem);
    }
  }
  // The inputs are complete at this point; rows and the note on reach belong to an active helper
  // only.
  if (!view.active) return view;
  // The rank is the position in the sorted list, counted from 1, so pairs that tie in the sorting
  // still get different numbers.
  for (std::size_t i = 0; i < pairs.pairs.size(); ++i)
    view.rows.push_back(RowOf(pairs.pairs[i], i + 1, settings.unit));
  // The test for emptiness is needed because all_of is true for an empty range, and NoPairReaches
  // would then look for a minimum in lists that may be empty. A single pair with no computed
  // travel also keeps the note away.
  const bool none_reaches =
      !pairs.pairs.empty() &&
      std::all_of(pairs.pairs.begin(), pairs.pairs.end(), [](const LinkagePair& pair) {
        return pair.report.travel && pair.report.travel->verdict == TravelVerdict::kUnreachable;
      });
  if (none_reaches) view.notes.push_back(NoPairReaches(pairs));
  return view;
}

LinkageView LinkageHelper(const FieldTexts& texts, const ServoSettings& settings) {
  // With both lists blank no recalculation runs; the empty result leads PresentLinkage to the
  // inactive view.
  if (!WantsLinkageHelper(settings)) return PresentLinkage(LinkagePairs{}, settings);
  return PresentLinkage(RankLinkagePairs(texts, settings), settings);
}

}  // namespace kelvamor
