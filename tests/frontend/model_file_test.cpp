// SPDX-License-Identifier: GPL-3.0-or-later
// The model file: what it holds, what it forgives, what it refuses, and the way back.
#include "frontend/model_file.h"

#include <gtest/gtest.h>

#include <string>

#include "frontend/fields.h"

namespace kelvamor {
namespace {

Model TwoSurfaces() {
  Model model;
  model.name = "Segler 3 m";
  Surface aileron;
  aileron.name = "Querruder links";
  aileron.servo.text(ServoInput::kTorque) = "3";
  aileron.servo.unit = MomentUnit::kKgcm;
  model.surfaces.push_back(aileron);
  Surface rudder;
  rudder.name = "Seitenruder \"groß\"\\ é€";  // quotes, backslash and non-ASCII survive
  rudder.fields[static_cast<std::size_t>(Feld::TTK)] = "60";
  rudder.fields[static_cast<std::size_t>(Feld::TCa)] = "0,9 ";  // texts are kept as typed
  rudder.servo.text(ServoInput::kFactor) = "2";
  rudder.servo.text(ServoInput::kTravel) = "60";
  rudder.servo.unit = MomentUnit::kLbin;
  model.surfaces.push_back(rudder);
  return model;
}

TEST(ModelFile, WriteThenReadGivesTheSameModel) {
  for (const Model& model : {TwoSurfaces(), Model{}}) {
    std::string error;
    ModelNotes notes;
    const std::optional<Model> read = ReadModel(WriteModel(model), error, &notes);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(model, *read);
    // Every key written is one the reader knows.
    EXPECT_TRUE(notes.model.empty());
    EXPECT_EQ(std::vector<std::vector<std::string>>(model.surfaces.size()), notes.surfaces);
  }
}

TEST(ModelFile, TheWrittenForm) {
  Model model;
  model.name = "M";
  Surface surface;
  surface.name = "Höhenruder";
  model.surfaces.push_back(surface);
  EXPECT_EQ(
      "{\n"
      "  \"kelvamor\": \"model\",\n"
      "  \"version\": 1,\n"
      "  \"name\": \"M\",\n"
      "  \"surfaces\": [\n"
      "    {\n"
      "      \"name\": \"Höhenruder\",\n"
      "      \"fields\": {\"speed\": \"30\", \"chord\": \"170\", \"flap-chord\": \"40\", "
      "\"flap-span\": \"450\", \"deflection\": \"9\", \"ca\": \"0.9\", \"servo-arm\": \"7.5\", "
      "\"horn\": \"16\"},\n"
      "      \"servo\": {\"torque\": \"\", \"unit\": \"Ncm\", \"factor\": \"1.5\", \"travel\": "
      "\"45\", \"counter-throw\": \"\"}\n"
      "    }\n"
      "  ]\n"
      "}\n",
      WriteModel(model));
}

// A hand-written file may leave things out, write numbers for texts, carry a byte order
// mark and keys of a later version, which are noted where they stand.
TEST(ModelFile, ForgivingWhereItCostsNothing) {
  std::string error;
  ModelNotes notes;
  const std::optional<Model> model = ReadModel(
      "\xEF\xBB\xBF{\"kelvamor\": \"model\", \"version\": 1, \"colour\": \"red\",\n"
      " \"surfaces\": [{\"fields\": {\"speed\": 45, \"horn\": 1.2e1, \"wing\": \"x\"},\n"
      "                 \"servo\": {\"torque\": 3.5, \"unit\": \"ozin\"}},\n"
      "                {}]}",
      error, &notes);
  ASSERT_TRUE(model) << error;
  EXPECT_EQ((ModelNotes{
                .model = {"\"colour\" ist unbekannt und wird ignoriert (bekannt sind "
                          "\"kelvamor\", \"version\", \"name\", \"surfaces\")"},
                .surfaces = {{"Fläche 1, \"fields\": \"wing\" ist unbekannt und wird ignoriert "
                              "(bekannt sind \"speed\", \"chord\", \"flap-chord\", \"flap-span\", "
                              "\"deflection\", \"ca\", \"servo-arm\", \"horn\")"},
                             {}}}),
            notes);
  EXPECT_EQ("", model->name);
  ASSERT_EQ(2u, model->surfaces.size());
  const Surface& first = model->surfaces[0];
  EXPECT_EQ("45", first.fields[static_cast<std::size_t>(Feld::TVm)]);
  EXPECT_EQ("1.2e1", first.fields[static_cast<std::size_t>(Feld::TRH)]);
  EXPECT_EQ("170", first.fields[static_cast<std::size_t>(Feld::TTF)]);
  EXPECT_EQ("3.5", first.servo.text(ServoInput::kTorque));
  EXPECT_EQ(MomentUnit::kOzin, first.servo.unit);
  EXPECT_EQ("1.5", first.servo.text(ServoInput::kFactor));
  EXPECT_EQ(Surface{}, model->surfaces[1]);
}

std::string Repeated(std::string_view text, std::size_t count) {
  std::string repeated;
  for (std::size_t i = 0; i < count; ++i) repeated += text;
  return repeated;
}

// Where a key stands in a file, and the file with `key` (its value "1") there.
enum class Level { kTop, kSurface, kFields, kServo };

std::string FileWith(Level level, std::string_view key) {
  std::string member = "\"" + std::string(key) + "\": \"1\"";
  std::string surface = "{}";
  if (level == Level::kSurface) surface = "{" + member + "}";
  if (level == Level::kFields) surface = "{\"fields\": {" + member + "}}";
  if (level == Level::kServo) surface = "{\"servo\": {" + member + "}}";
  return "{\"kelvamor\": \"model\", \"version\": 1, " +
         (level == Level::kTop ? member + ", " : std::string()) + "\"surfaces\": [{}, " + surface +
         "]}";
}

// The notes of a file with one unknown key: the model's at the top level, else the second
// surface's (the first has none).
std::vector<std::string> NotesOf(Level level, std::string_view key) {
  std::string error;
  ModelNotes notes;
  const std::string json = FileWith(level, key);
  EXPECT_TRUE(ReadModel(json, error, &notes)) << error << "\n" << json;
  EXPECT_EQ(2u, notes.surfaces.size()) << json;
  if (notes.surfaces.size() != 2) return {};
  EXPECT_TRUE(notes.surfaces[0].empty()) << json;
  if (level == Level::kTop) {
    EXPECT_TRUE(notes.surfaces[1].empty()) << json;
    return notes.model;
  }
  EXPECT_TRUE(notes.model.empty()) << json;
  return notes.surfaces[1];
}

// A misspelt key at each level of the file, and the key it most likely meant: a key of the
// object, the one an alias stands for (the command line's, the window's), or the member a key
// written one level too high belongs in.
TEST(ModelFile, AnUnknownKeyIsNotedWithTheKeyItMostLikelyMeant) {
  // clang-format off
  const struct {
    Level level;
    std::string_view key;
    std::string_view where;       // before the key
    std::string_view suggestion;  // after "meinten Sie "
  } cases[] = {
      {Level::kTop,     "surface",      "",                        "\"surfaces\""},
      {Level::kTop,     "Version",      "",                        "\"version\""},
      {Level::kTop,     "nmae",         "",                        "\"name\""},
      {Level::kSurface, "feilds",       "Fläche 2: ",              "\"fields\""},
      {Level::kSurface, "Servo",        "Fläche 2: ",              "\"servo\""},
      {Level::kSurface, "flap-chord",   "Fläche 2: ",              "\"fields\": {\"flap-chord\": …}"},
      {Level::kSurface, "torque",       "Fläche 2: ",              "\"servo\": {\"torque\": …}"},
      {Level::kSurface, "unit",         "Fläche 2: ",              "\"servo\": {\"unit\": …}"},
      {Level::kFields,  "flap_chord",   "Fläche 2, \"fields\": ",  "\"flap-chord\""},
      {Level::kFields,  "Flap Span",    "Fläche 2, \"fields\": ",  "\"flap-span\""},
      {Level::kFields,  "defelction",   "Fläche 2, \"fields\": ",  "\"deflection\""},
      {Level::kFields,  "spead",        "Fläche 2, \"fields\": ",  "\"speed\""},
      {Level::kFields,  "servoarm",     "Fläche 2, \"fields\": ",  "\"servo-arm\""},
      {Level::kFields,  "CA",           "Fläche 2, \"fields\": ",  "\"ca\""},
      {Level::kFields,  "TCa",          "Fläche 2, \"fields\": ",  "\"ca\""},
      {Level::kServo,   "servo-torque", "Fläche 2, \"servo\": ",   "\"torque\""},
      {Level::kServo,   "torqe",        "Fläche 2, \"servo\": ",   "\"torque\""},
      {Level::kServo,   "faktor",       "Fläche 2, \"servo\": ",   "\"factor\""},
      {Level::kServo,   "servo_travel", "Fläche 2, \"servo\": ",   "\"travel\""},
      {Level::kServo,   "units",        "Fläche 2, \"servo\": ",   "\"unit\""},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(std::vector<std::string>{std::string(c.where) + "\"" + std::string(c.key) +
                                       "\" ist unbekannt und wird ignoriert – meinten Sie " +
                                       std::string(c.suggestion) + "?"},
              NotesOf(c.level, c.key));
  }
}

// Nothing close: the note names the keys the object reads.
TEST(ModelFile, AnUnknownKeyWithNothingCloseNamesTheKnownOnes) {
  const std::string ignored = " ist unbekannt und wird ignoriert (bekannt sind ";
  EXPECT_EQ(std::vector<std::string>{"\"author\"" + ignored +
                                     "\"kelvamor\", \"version\", \"name\", \"surfaces\")"},
            NotesOf(Level::kTop, "author"));
  EXPECT_EQ(std::vector<std::string>{"Fläche 2: \"colour\"" + ignored +
                                     "\"name\", \"fields\", \"servo\")"},
            NotesOf(Level::kSurface, "colour"));
  EXPECT_EQ(std::vector<std::string>{"Fläche 2, \"servo\": \"voltage\"" + ignored +
                                     "\"torque\", \"unit\", \"factor\", \"travel\", "
                                     "\"counter-throw\")"},
            NotesOf(Level::kServo, "voltage"));
}

// An unknown key is the user's text: in its note it is escaped as on a terminal and cut to
// 40 columns, so a note is one short line of printable characters whatever the key holds;
// the suggestion is looked for all the same.
TEST(ModelFile, AnUnknownKeyIsQuotedSafely) {
  const std::string fields = "Fläche 2, \"fields\": ";
  const std::string list = " ist unbekannt und wird ignoriert (bekannt sind \"speed\", \"chord\", "
                           "\"flap-chord\", \"flap-span\", \"deflection\", \"ca\", "
                           "\"servo-arm\", \"horn\")";
  // clang-format off
  const struct {
    std::string key;  // as the JSON file writes it
    std::string note;
  } cases[] = {
      {"\\u001b[2Jspeed",       fields + "\"\\x1B[2Jspeed\"" + list},
      {"spe\\ned",              fields + "\"spe\\x0Aed\" ist unbekannt und wird ignoriert – "
                                 "meinten Sie \"speed\"?"},
      {"\\u202espeed",          fields + "\"\\u{202E}speed\"" + list},
      {std::string(100000, 'k'), fields + "\"" + std::string(39, 'k') + "…\"" + list},
      // 100 combining acute accents take no columns: cut by characters, after 79 of them.
      {"a" + Repeated("\\u0301", 100), fields + "\"a" + Repeated("\u0301", 79) + "…\"" + list},
      {"flap_chord" + std::string(100, ' '), fields + "\"flap_chord" + std::string(29, ' ') +
                                             "…\"" + list},
  };
  // clang-format on
  for (const auto& c : cases) {
    const std::vector<std::string> notes = NotesOf(Level::kFields, c.key);
    EXPECT_EQ(std::vector<std::string>{c.note}, notes) << c.key.substr(0, 40);
  }
}

// An object's first five unknown keys are named, the others counted; a file of as many
// unknown keys as fit in it is read quickly, its notes few.
TEST(ModelFile, ManyUnknownKeysAreCounted) {
  const auto notes_of = [](std::size_t count) {
    std::string members;
    for (std::size_t i = 0; i < count; ++i) {
      members += (i == 0 ? "\"k" : ", \"k") + std::to_string(i) + "\": 1";
    }
    std::string error;
    ModelNotes notes;
    EXPECT_TRUE(ReadModel("{\"kelvamor\": \"model\", \"version\": 1, \"surfaces\": [{\"servo\": {" +
                              members + "}}]}",
                          error, &notes))
        << error;
    return notes.surfaces.empty() ? std::vector<std::string>{} : notes.surfaces[0];
  };
  const std::vector<std::string> six = notes_of(6);
  ASSERT_EQ(6u, six.size());
  EXPECT_TRUE(six[0].starts_with("Fläche 1, \"servo\": \"k0\" ist unbekannt")) << six[0];
  EXPECT_TRUE(six[4].starts_with("Fläche 1, \"servo\": \"k4\" ist unbekannt")) << six[4];
  EXPECT_EQ("Fläche 1, \"servo\": 1 weiterer unbekannter Schlüssel wird ignoriert", six[5]);
  const std::vector<std::string> many = notes_of(80000);  // nearly 1 MB
  ASSERT_EQ(6u, many.size());
  EXPECT_EQ("Fläche 1, \"servo\": 79995 weitere unbekannte Schlüssel werden ignoriert", many[5]);
}

TEST(ModelFile, RefusesWithAReason) {
  const struct {
    std::string json;
    const char* error;
  } cases[] = {
      {"", "Zeile 1, Spalte 1: kein gültiges JSON (end of text where a value belongs)"},
      {"{\"kelvamor\": \"model\",\n \"version\": 1,,}",
       "Zeile 2, Spalte 15: kein gültiges JSON (object key expected)"},
      {"[]", "Kein Kelvamor-Modell: es fehlt \"kelvamor\": \"model\""},
      {"{\"kelvamor\": \"layout\", \"version\": 1}",
       "Kein Kelvamor-Modell: es fehlt \"kelvamor\": \"model\""},
      {"{\"kelvamor\": \"model\", \"version\": 3}",
       "Modell der Version 3; gelesen werden die Versionen 1 bis 2"},
      {"{\"kelvamor\": \"model\"}", "Modell der Version ?; gelesen werden die Versionen 1 bis 2"},
      {"{\"kelvamor\": \"model\", \"version\": 2, \"surfaces\": [{\"cases\": {}}]}",
       "Fläche 1: \"cases\" muss eine Liste sein"},
      {"{\"kelvamor\": \"model\", \"version\": 2, \"surfaces\": [{\"cases\": [3]}]}",
       "Fläche 1, Lastfall 1 muss ein Objekt sein"},
      {"{\"kelvamor\": \"model\", \"version\": 2, \"surfaces\": [{\"cases\": [{\"ca\": []}]}]}",
       "Fläche 1, Lastfall 1: \"ca\" muss ein Text sein"},
      {"{\"kelvamor\": \"model\", \"version\": 1, \"surfaces\": {}}",
       "\"surfaces\" muss eine Liste sein"},
      {"{\"kelvamor\": \"model\", \"version\": 1, \"surfaces\": [{}, 3]}",
       "Fläche 2 muss ein Objekt sein"},
      {"{\"kelvamor\": \"model\", \"version\": 1, \"surfaces\": [{\"fields\": {\"speed\": {}}}]}",
       "Fläche 1, \"fields\": \"speed\" muss ein Text sein"},
      {"{\"kelvamor\": \"model\", \"version\": 1, \"surfaces\": [{\"fields\": []}]}",
       "Fläche 1, \"fields\" muss ein Objekt sein"},
      {"{\"kelvamor\": \"model\", \"version\": 1, \"surfaces\": [{\"servo\": {\"unit\": \"kg\"}}]}",
       "Fläche 1, \"servo\": \"unit\" muss Ncm, Nm, kgcm, ozin oder lbin sein"},
      {"{\"kelvamor\": \"model\", \"version\": 1, \"surfaces\": [{\"name\": null}]}",
       "Fläche 1: \"name\" muss ein Text sein"},
      {"{\"kelvamor\": \"model\", \"version\": 1, \"name\": \"\xff\"}",
       "Zeile 1, Spalte 46: kein gültiges JSON (invalid UTF-8)"},
      // A value typed anew below the old one is not silently the old one.
      {"{\"kelvamor\": \"model\", \"version\": 1, \"surfaces\": [{\"fields\":\n"
       "  {\"speed\": \"30\", \"speed\": \"50\"}}]}",
       "Zeile 2, Spalte 19: \"speed\" steht zweimal im selben Objekt"},
      {"{\"kelvamor\": \"model\", \"kelvamor\": \"model\", \"version\": 1}",
       "Zeile 1, Spalte 23: \"kelvamor\" steht zweimal im selben Objekt"},
      {"{\"kelvamor\": \"model\", \"version\": 1, \"n\\u001bme\": 1, \"n\\u001bme\": 2}",
       "Zeile 1, Spalte 53: \"n\\x1Bme\" steht zweimal im selben Objekt"},
  };
  for (const auto& c : cases) {
    std::string error;
    ModelNotes notes{.model = {"from before"}, .surfaces = {}};
    EXPECT_FALSE(ReadModel(c.json, error, &notes)) << c.json;
    EXPECT_EQ(c.error, error) << c.json;
    EXPECT_EQ(ModelNotes{}, notes) << c.json;  // a file refused has nothing to note
  }
}

// A model file is UTF-8, as kelvamor-calc --model and the page read it: a file saved as
// UTF-16 ("Unicode" in a Windows editor) is named as such, with or without its byte order
// mark, and a byte that is not UTF-8 is refused where it stands, never guessed at.
TEST(ModelFile, ReadsUtf8Only) {
  const std::string model = R"({"kelvamor": "model", "version": 1, "name": "Segler"})";
  // ASCII text as UTF-16, little- or big-endian: each character two bytes.
  const auto utf16 = [](std::string_view ascii, bool big_endian) {
    std::string bytes;
    for (const char c : ascii) {
      bytes.push_back(big_endian ? '\0' : c);
      bytes.push_back(big_endian ? c : '\0');
    }
    return bytes;
  };
  const std::string utf16_error = "Die Datei ist UTF-16; gelesen wird UTF-8";
  const std::string head = R"({"kelvamor": "model", "version": 1, "name": ")";  // 45 bytes
  const std::string second_line = "{\"kelvamor\": \"model\", \"version\": 1,\n";
  // clang-format off
  const struct {
    std::string json;
    std::string error;
  } cases[] = {
      {"\xFF\xFE" + utf16(model, false),  utf16_error},  // with its byte order mark
      {"\xFE\xFF" + utf16(model, true),   utf16_error},
      {utf16(model, false),               utf16_error},  // without
      {utf16(model, true),                utf16_error},
      {utf16(" \n" + model, false),       utf16_error},  // blanks before the document
      {head + "Ruder \xFC" "ber\"}",      // Windows-1252 "ü"
       "Zeile 1, Spalte 52: kein gültiges JSON (invalid UTF-8)"},
      {head + "Ruder \xC3\"}",            // a cut "ü"
       "Zeile 1, Spalte 52: kein gültiges JSON (invalid UTF-8)"},
      {head + "\xC0\xAF\"}",              // an overlong "/"
       "Zeile 1, Spalte 46: kein gültiges JSON (invalid UTF-8)"},
      {head + "\xED\xA0\xBD\xED\xB8\x80\"}",  // an emoji as two surrogates
       "Zeile 1, Spalte 46: kein gültiges JSON (invalid UTF-8)"},
      {second_line + " \"surfaces\": [{\"name\": \"H\xC3\xB6he \x80\"}]}",  // "ö" one column
       "Zeile 2, Spalte 30: kein gültiges JSON (invalid UTF-8)"},
  };
  // clang-format on
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadModel(c.json, error)) << c.error;
    EXPECT_EQ(c.error, error);
  }
  // UTF-8 with a byte order mark, as Windows editors save it, is read.
  std::string error;
  const std::optional<Model> read =
      ReadModel("\xEF\xBB\xBF" + head + "H\xC3\xB6henruder \xF0\x9F\x98\x80\"}", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ("H\xC3\xB6henruder \xF0\x9F\x98\x80", read->name);
}

// The "unit" is read as --unit and --servo-torque read theirs (ParseMomentUnit), and written
// back by its canonical name.
TEST(ModelFile, UnitNamesAsDatasheetsWriteThem) {
  const struct {
    const char* name;
    MomentUnit unit;
  } cases[] = {
      {"kg-cm", MomentUnit::kKgcm}, {"KGCM", MomentUnit::kKgcm}, {"kgf·cm", MomentUnit::kKgcm},
      {"oz-in", MomentUnit::kOzin}, {"lbf·in", MomentUnit::kLbin}, {"N.cm", MomentUnit::kNcm},
      {"N-m", MomentUnit::kNm},
  };
  for (const auto& c : cases) {
    std::string error;
    const std::optional<Model> model =
        ReadModel(std::string(R"({"kelvamor": "model", "version": 1, "surfaces": [)") +
                      R"({"servo": {"torque": "3", "unit": ")" + c.name + "\"}}]}",
                  error);
    ASSERT_TRUE(model) << c.name << ": " << error;
    EXPECT_EQ(c.unit, model->surfaces.at(0).servo.unit) << c.name;
    EXPECT_NE(std::string::npos,
              WriteModel(*model).find("\"unit\": \"" + std::string(InfoOf(c.unit).name) + "\""))
        << c.name;
  }
}

// A version this program does not read is quoted in its message, escaped and cut, so the
// message is one short line whatever the file holds there.
TEST(ModelFile, AnotherVersionIsQuotedSafely) {
  const std::string tail = "; gelesen werden die Versionen 1 bis 2";
  const struct {
    std::string version;  // as the file writes it
    std::string shown;
  } cases[] = {
      {"3", "3"},
      {"0", "0"},
      {"2.0", "2.0"},
      {"1.0", "1.0"},
      {R"("\u001b[2J2")", "\\x1B[2J2"},
      {R"("\u001b]0;x\u0007")", "\\x1B]0;x\\x07"},
      {R"("2\n3\t4")", "2\\x0A3\\x094"},
      {R"("\u009b2J")", "\\u{9B}2J"},
      {R"("\u202e2")", "\\u{202E}2"},
      {R"("升降舵")", "升降舵"},
      {"\"" + std::string(500000, 'x') + "\"", std::string(39, 'x') + "…"},
      {std::string(500000, '7'), std::string(39, '7') + "…"},
      {"\"" + std::string(36, 'x') + "升降舵\"", std::string(36, 'x') + "升…"},  // columns
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadModel(R"({"kelvamor": "model", "version": )" + c.version + "}", error));
    EXPECT_EQ("Modell der Version " + c.shown + tail, error) << c.version.substr(0, 50);
  }
}

TEST(ModelFile, TheRightVersionAsATextIsNamedSo) {
  std::string error;
  EXPECT_FALSE(ReadModel(R"({"kelvamor": "model", "version": "1"})", error));
  EXPECT_EQ(error, "\"version\" muss die Zahl 1 sein, kein Text");
  EXPECT_FALSE(ReadModel(R"({"kelvamor": "model", "version": "2"})", error));
  EXPECT_EQ(error, "\"version\" muss die Zahl 2 sein, kein Text");
}

// Load cases: version 2 reads and writes them; a model without any is written as version 1,
// which an older Kelvamor still opens.
TEST(ModelFile, LoadCasesInVersionTwo) {
  const std::string file = R"({"kelvamor": "model", "version": 2, "surfaces": [
    {"name": "Wölbklappe", "fields": {"deflection": "25"},
     "cases": [{"name": "Butterfly", "speed": "15", "deflection": "-40", "ca": "1.2",
                "counter-throw": "0"}, {"speed": 45, "colour": "red"}]}]})";
  std::string error;
  ModelNotes notes;
  const std::optional<Model> model = ReadModel(file, error, &notes);
  ASSERT_TRUE(model) << error;
  ASSERT_EQ(2u, model->surfaces[0].cases.size());
  const LoadCase& crow = model->surfaces[0].cases[0];
  EXPECT_EQ("Butterfly", crow.name);
  EXPECT_EQ((std::array<std::optional<std::string>, 4>{"15", "-40", "1.2", "0"}), crow.texts);
  const LoadCase& fast = model->surfaces[0].cases[1];
  EXPECT_EQ("", fast.name);
  EXPECT_EQ((std::array<std::optional<std::string>, 4>{"45", std::nullopt, std::nullopt,
                                                       std::nullopt}),
            fast.texts);
  EXPECT_EQ(std::vector<std::string>{"Fläche 1, Lastfall 2: \"colour\" ist unbekannt und wird "
                                     "ignoriert (bekannt sind \"name\", \"speed\", \"deflection\", "
                                     "\"ca\", \"counter-throw\")"},
            std::vector<std::string>(notes.surface(0).begin(), notes.surface(0).end()));

  // Written and read back: the same model, as version 2, each case on a line of its own.
  const std::string written = WriteModel(*model);
  EXPECT_NE(std::string::npos, written.find("\"version\": 2,")) << written;
  EXPECT_NE(std::string::npos,
            written.find("\n        {\"name\": \"Butterfly\", \"speed\": \"15\", \"deflection\": "
                         "\"-40\", \"ca\": \"1.2\", \"counter-throw\": \"0\"},\n"))
      << written;
  EXPECT_EQ(model, ReadModel(written, error)) << error;

  // A case applied: its texts in place of the surface's own, the rest kept.
  const Surface crowed = WithCase(model->surfaces[0], crow);
  EXPECT_EQ("15", crowed.fields[static_cast<std::size_t>(Feld::TVm)]);
  EXPECT_EQ("-40", crowed.fields[static_cast<std::size_t>(Feld::Teta)]);
  EXPECT_EQ("40", crowed.fields[static_cast<std::size_t>(Feld::TTK)]);
  EXPECT_EQ("0", crowed.servo.text(ServoInput::kCounterThrow));
  EXPECT_TRUE(crowed.cases.empty());

  // Without cases the file stays version 1; in version 1, "cases" is a key it does not know.
  Model plain = *model;
  plain.surfaces[0].cases.clear();
  EXPECT_NE(std::string::npos, WriteModel(plain).find("\"version\": 1,"));
  std::string old = file;
  old.replace(old.find("\"version\": 2"), 12, "\"version\": 1");
  const std::optional<Model> as_one = ReadModel(old, error, &notes);
  ASSERT_TRUE(as_one) << error;
  EXPECT_TRUE(as_one->surfaces[0].cases.empty());
  EXPECT_EQ("Fläche 1: \"cases\" ist unbekannt und wird ignoriert (bekannt sind \"name\", "
            "\"fields\", \"servo\")",
            notes.surface(0).front());

  // Bounded: at most kLoadCaseLimit cases a surface.
  Model many = *model;
  many.surfaces[0].cases.resize(kLoadCaseLimit + 1);
  EXPECT_FALSE(ReadModel(WriteModel(many), error));
  EXPECT_EQ("Fläche 1: zu viele Lastfälle (9; höchstens 8)", error);
}

TEST(ModelFile, Bounded) {
  std::string error;
  Model many;
  many.surfaces.resize(kModelSurfaceLimit + 1);
  EXPECT_FALSE(ReadModel(WriteModel(many), error));
  EXPECT_EQ("Zu viele Flächen (201; höchstens 200)", error);
  many.surfaces.resize(kModelSurfaceLimit);
  EXPECT_TRUE(ReadModel(WriteModel(many), error)) << error;

  const std::string huge = "{\"kelvamor\": \"model\", \"version\": 1, \"name\": \"" +
                           std::string(kModelFileByteLimit, 'x') + "\"}";
  EXPECT_FALSE(ReadModel(huge, error));
  EXPECT_EQ("Die Datei ist zu groß für ein Modell (höchstens 1024 KiB)", error);
}

// The calculation takes Windows-1252 bytes, as the window's fields hold them.
TEST(ModelFile, FieldBytesInTheWindowsCodePage) {
  Surface surface;
  surface.fields[0] = "30";
  surface.fields[1] = "1é7";   // U+00E9 is byte E9
  surface.fields[2] = "€4";    // U+20AC is byte 80
  surface.fields[3] = "4→5";   // no arrow in the code page: "?"
  surface.fields[4] = "😀";    // four bytes of UTF-8, one "?"
  const auto bytes = FieldBytes(surface);
  EXPECT_EQ("30", bytes[0]);
  EXPECT_EQ("1\xE9" "7", bytes[1]);
  EXPECT_EQ("\x80" "4", bytes[2]);
  EXPECT_EQ("4?5", bytes[3]);
  EXPECT_EQ("?", bytes[4]);
}

}  // namespace
}  // namespace kelvamor
