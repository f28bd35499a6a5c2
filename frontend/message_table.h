// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the message catalogue (frontend/messages.h): German, then English. The German
// is the key and the default, exactly as the program has always shown it; the English says
// the same for builders who read English, with the same placeholders.
//
// Grouped by what shows them; a text used in several places has one row. Included by
// frontend/messages.h, which checks every row as it compiles.
#pragma once

#include <array>

namespace kelvamor {

// Holds the program's texts as German and English pairs in one compile-time array, whose length
// std::to_array takes from the rows. A caller names a row by its German text, as Msg("Lochpaare")
// does, so changing that text means changing its callers too. Adjacent literals join into one
// string, so each piece keeps its own space at the break. Rows beginning with a blank or
// punctuation are fragments appended to other text. Singular and plural have separate rows, such
// as "{0} Seite" and "{0} Seiten". An ampersand precedes a caption's access key, which may differ
// by language: "Umr&echnen:", "&Quick conversion:".
inline constexpr auto kMessages = std::to_array<Message>({
    // Words shared by many texts.
    {"Eingabefehler", "Input error"},
    {"„{0}“", "“{0}”"},
    {" oder ", " or "},
    {"{0} bei {1}", "{0} at {1}"},
    {"Hinweis: ", "Note: "},
    {"Hinweise", "Notes"},

    // The eight fields: name and description (for screen readers and tooltips).
    {"Fluggeschwindigkeit", "Airspeed"},
    {"Anströmgeschwindigkeit in m/s", "Speed of the oncoming air in m/s"},
    {"Flächentiefe", "Surface chord"},
    {"Tiefe der ganzen Fläche, Ruder eingeschlossen, in mm",
     "Chord of the whole surface, flap included, in mm"},
    {"Rudertiefe", "Flap chord"},
    {"Tiefe des Ruders von der Drehachse bis zur Endleiste in mm",
     "Chord of the flap from the hinge line to the trailing edge in mm"},
    {"Ruderlänge", "Flap span"},
    {"Spannweite des Ruders entlang der Drehachse in mm",
     "Span of the flap along the hinge line in mm"},
    {"Ruderausschlag", "Flap deflection"},
    {"Ausschlag des Ruders, positiv mit der Hinterkante zur Seite, die Auftrieb gibt (bei "
     "Tragflächen nach unten), negativ zur anderen, in Grad",
     "Deflection of the flap, positive with the trailing edge towards the side that gives lift "
     "(down on a wing), negative towards the other, in degrees"},
    {"Auftriebsbeiwert", "Lift coefficient"},
    {"Auftriebsbeiwert Ca der ganzen Fläche im Flugzustand, für den gerechnet wird: etwa 0.2 "
     "bis 0.4 für Querruder im Schnellflug, bis 1.0 im Langsamflug und für gesetzte "
     "Wölbklappen, 0 bis 0.3 für Höhenruder, 0 für Seitenruder; ohne Einheit",
     "Lift coefficient Ca of the whole surface in the flight condition calculated for: about "
     "0.2 to 0.4 for ailerons in fast flight, up to 1.0 in slow flight and with camber flaps "
     "set, 0 to 0.3 for elevators, 0 for rudders; no unit"},
    {"Servohebel", "Servo arm"},
    {"Hebellänge am Servo bis zum Anlenkpunkt in mm",
     "Length of the servo's arm to the pushrod's hole in mm"},
    {"Ruderhorn", "Control horn"},
    {"Hebellänge am Ruderhorn bis zur Drehachse in mm",
     "Length of the control horn to the hinge line in mm"},

    // A field whose text is not a number as a whole.
    {"Keine vollständige Zahl, gelesen als {0}", "Not a whole number, read as {0}"},
    {"… ({0} Ziffern)", "… ({0} digits)"},

    // The servo check's inputs: name, description, caption, placeholder.
    {"Nennmoment", "Rated torque"},
    {"Nennmoment (Stellmoment) des Servos laut Datenblatt, bei der Spannung, mit der es "
     "betrieben wird",
     "Rated torque (stall torque) of the servo from its datasheet, at the voltage it runs on"},
    {"Datenblatt", "datasheet"},
    {"Sicherheitsfaktor", "Safety factor"},
    {"So viel mehr, als das Servomoment verlangt, soll das Servo mindestens leisten; "
     "üblich sind 1.3 bis 2",
     "How many times what the servo moment asks the servo should deliver at least; 1.3 to 2 "
     "is usual"},
    {"Servoweg", "Servo travel"},
    {"Nutzbarer Drehwinkel des Servos zu jeder Seite, in Grad",
     "Usable rotation of the servo to either side, in degrees"},
    {"Servoweg ±", "Servo travel ±"},
    {"Gegenausschlag", "Counter-throw"},
    {"Ausschlag der Klappe zur anderen Seite, in Grad ohne Vorzeichen; leer: so groß wie der "
     "Ausschlag. Bei differenzierten Querrudern der kleinere Ausschlag nach unten",
     "Deflection of the flap to the other side, in degrees without a sign; empty: as large as "
     "the deflection. With differential ailerons the smaller deflection downwards"},
    {"wie Ausschlag", "as deflection"},

    // What is wrong with a servo input: after its name and ": ".
    {"bitte eine Zahl eingeben", "please enter a number"},
    {"{0} ist keine Zahl", "{0} is not a number"},
    {"{0} – bitte mit Dezimalpunkt schreiben ({1})", "{0} – please write a decimal point ({1})"},
    {"{0} ist zu groß", "{0} is too large"},
    {"darf nicht negativ sein", "must not be negative"},
    {"muss größer als 0 sein", "must be greater than 0"},
    {"höchstens 180°", "at most 180°"},
    {"muss kleiner als 90° sein", "must be less than 90°"},
    {"{0} ohne Einheit ({1})", "{0} without a unit ({1})"},
    {"{0}: unbekannte Einheit ({1})", "{0}: unknown unit ({1})"},

    // The servo check's verdicts, as people read them (scripts read kSufficientText & co.).
    {"reicht", "sufficient"},
    {"zu schwach", "too weak"},
    {"im Servoweg", "within the servo travel"},
    {"über dem Servoweg", "beyond the servo travel"},
    {"nicht erreichbar", "out of reach"},

    // The servo check's rules and notes.
    {"Reicht, wenn das Nennmoment mindestens größte Last × Sicherheitsfaktor ist und der "
     "Servoweg beide Ausschläge erreicht",
     "Sufficient when the rated torque is at least the largest load × the safety factor and "
     "the servo travel reaches both deflections"},
    {". Reserve = Nennmoment ÷ größte Last.", ". Margin = rated torque ÷ largest load."},
    {"Größte Last des Servos über den ganzen Ausschlag: Servomoment × cos θ ÷ cos Ausschlag "
     "an jeder Stellung, mit sin θ = Ruderhorn × sin Ausschlag ÷ Servohebel",
     "Largest load on the servo over the whole throw: servo moment × cos θ ÷ cos deflection at "
     "every position, with sin θ = control horn × sin deflection ÷ servo arm"},
    {". Von {0} bis {1}: {2}, Hebelverhältnis {3}", ". From {0} to {1}: {2}, lever ratio {3}"},
    {" (in Neutralstellung {0})", " (at neutral {0})"},
    {"Bedarf und Reserve gelten für die größte Last über den ganzen Ausschlag, mit dem "
     "Hebelverhältnis der Anlenkung an jeder Stellung; das Servomoment des Hauptfensters "
     "nimmt es in Neutralstellung.",
     "Required torque and margin hold for the largest load over the whole throw, with the "
     "linkage's lever ratio at every position; the main window's servo moment takes it at "
     "neutral."},
    {"Servoweg θ = asin(Ruderhorn × sin Ausschlag ÷ Servohebel)",
     "Servo travel θ = asin(control horn × sin deflection ÷ servo arm)"},
    {". Nicht erreichbar: Ruderhorn × sin Ausschlag = {0} = {1} mm ist länger als der "
     "Servohebel ({2})",
     ". Out of reach: control horn × sin deflection = {0} = {1} mm is longer than the servo "
     "arm ({2})"},
    {", mehr als ", ", more than "},
    {", innerhalb ", ", within "},
    {"Keine größte Last: der Servohebel erreicht den Ausschlag nicht",
     "No largest load: the servo arm does not reach the deflection"},
    {"Keine größte Last: bei 90° Ausschlag oder mehr steht das Ruderhorn längs der "
     "Schubstange",
     "No largest load: at a deflection of 90° or more the control horn lies along the "
     "pushrod"},
    {"Keine größte Last: {0}", "No largest load: {0}"},
    {"Außerdem zu schwach: {0}", "Also too weak: {0}"},
    {"Außerdem {0}: Servoweg {1}", "Also {0}: servo travel {1}"},
    {"Kein Servomoment: {0}", "No servo moment: {0}"},
    {"Kein Servoweg: Ausschlag, Servohebel oder Ruderhorn nicht lesbar",
     "No servo travel: deflection, servo arm or control horn not readable"},

    // The servo panel.
    {"Größte Last", "Largest load"},
    {"Das größte Moment, das das Servo über den ganzen Ausschlag halten muss, in der Einheit "
     "des Nennmoments, und der Ausschlag, bei dem es auftritt",
     "The largest moment the servo must hold over the whole throw, in the rated torque's "
     "unit, and the deflection where it occurs"},
    {"Bedarf", "Required"},
    {"Größte Last mal Sicherheitsfaktor, in der Einheit des Nennmoments: so viel muss das "
     "Servo mindestens leisten",
     "Largest load times the safety factor, in the rated torque's unit: what the servo must "
     "deliver at least"},
    {"Reserve", "Margin"},
    {"Nennmoment geteilt durch die größte Last", "Rated torque divided by the largest load"},
    {"Prüfung", "Check"},
    {"Nötiger Servoweg", "Servo travel needed"},
    {"Drehwinkel des Servohebels, den der Ruderausschlag verlangt, in Grad",
     "Rotation of the servo arm that the flap deflection asks for, in degrees"},
    {"Servo und Anlenkung", "Servo and linkage"},
    {"Prüft, ob ein Servo die größte Last über den ganzen Ausschlag mit Sicherheitsfaktor hält "
     "und ob sein Drehwinkel für beide Ausschläge reicht. Folgt jeder Eingabe im Hauptfenster.",
     "Checks whether a servo holds the largest load over the whole throw with a safety factor "
     "and whether its rotation is enough for both deflections. Follows every entry in the "
     "main window."},
    {"Servo", "Servo"},
    {"Ergebnis", "Result"},
    {"Einheit des Nennmoments", "Unit of the rated torque"},
    {"Die Einheit, in der das Datenblatt das Nennmoment angibt; der Bedarf wird in derselben "
     "Einheit gezeigt",
     "The unit the datasheet gives the rated torque in; the required torque is shown in the "
     "same unit"},

    // The linkage helper.
    {"Rang", "Rank"},
    {"Rang {0}: Servohebel {1}, Ruderhorn {2}, Servoweg {3}, größte Last {4}",
     "Rank {0}: servo arm {1}, control horn {2}, servo travel {3}, largest load {4}"},
    {"Kein Lochpaar erreicht den Ausschlag", "No pair of holes reaches the deflection"},
    {": schon das kürzeste Ruderhorn braucht {0} × sin {1}° = {2} mm Weg der Schubstange, "
     "mehr als der längste Servohebel ({3}) geben kann",
     ": even the shortest control horn needs {0} × sin {1}° = {2} mm of pushrod travel, more "
     "than the longest servo arm ({3}) can give"},
    {"Löcher am Servohebel", "Holes in the servo arm"},
    {"Abstände der Löcher im Servohebel von der Drehachse des Servos, in mm, durch "
     "Leerzeichen, „;“ oder „, “ getrennt, Dezimalstellen mit Punkt",
     "Distances of the holes in the servo arm from the servo's axis, in mm, separated by "
     "blanks, “;” or “, ”, decimals with a point"},
    {"Löcher am Ruderhorn", "Holes in the control horn"},
    {"Abstände der Löcher im Ruderhorn von der Scharnierlinie, in mm, durch Leerzeichen, "
     "„;“ oder „, “ getrennt, Dezimalstellen mit Punkt",
     "Distances of the holes in the control horn from the hinge line, in mm, separated by "
     "blanks, “;” or “, ”, decimals with a point"},
    {"Lochpaare", "Pairs of holes"},
    {"Prüft jedes Paar aus einem Loch des Servohebels und einem des Ruderhorns mit dem "
     "Servo oben und ordnet sie: zuerst die Paare im Servoweg, die ihn am weitesten nutzen "
     "(feinste Auflösung, kleinste Last), dann die über dem Servoweg, zuletzt die nicht "
     "erreichbaren.",
     "Checks every pair of one hole in the servo arm and one in the control horn with the "
     "servo above and ranks them: first the pairs within the servo travel that use most of it "
     "(finest resolution, least load), then those beyond the servo travel, last those out of "
     "reach."},
    {"Lochpaare, das beste zuerst:", "Pairs of holes, the best first:"},

    // What is wrong with a list of holes: after its name and ": ".
    {"bitte die Abstände der Löcher von der Drehachse in mm eingeben, z. B. {0}",
     "please enter the holes' distances from the axis in mm, e.g. {0}"},
    {"{0} ist keine Zahl (Löcher in mm, durch Leerzeichen getrennt)",
     "{0} is not a number (holes in mm, separated by blanks)"},
    {"{0} ist mehrdeutig – Dezimalstellen mit Punkt ({1}), Löcher mit Leerzeichen, „;“ oder "
     "„, “ getrennt ({2})",
     "{0} is ambiguous – decimals with a point ({1}), holes separated by blanks, “;” or “, ” "
     "({2})"},
    {"{0} – ein Loch muss mehr als 0 mm von der Drehachse entfernt sein",
     "{0} – a hole must be more than 0 mm from the axis"},
    {"{0} – höchstens {1} mm", "{0} – at most {1} mm"},
    {"höchstens {0} verschiedene Löcher, {1} wäre das {2}.",
     "at most {0} different holes, {1} would be number {2}."},

    // The servo lines of kelvamor-calc.
    {"Größte Last = ", "Largest load = "},
    {" (Hebel ", " (lever "},
    {", in Neutralstellung ", ", at neutral "},
    {"Bedarf = ", "Required = "},
    {" (größte Last × ", " (largest load × "},
    {"Servo = {0}, Reserve {1}: {2}", "Servo = {0}, margin {1}: {2}"},
    {"Servoweg = ", "Servo travel = "},
    {"— (Ausschlag, Servohebel oder Ruderhorn nicht lesbar)",
     "— (deflection, servo arm or control horn not readable)"},
    {" (Ruderhorn × sin Ausschlag = {0} mm > Servohebel {1} mm)",
     " (control horn × sin deflection = {0} mm > servo arm {1} mm)"},

    // A model's table.
    {"Fläche", "Surface"},
    {"Fläche {0}", "Surface {0}"},
    {"Rudermoment", "Hinge moment"},
    {"Servomoment", "Servo moment"},
    {"Lastfälle", "Load cases"},
    {"Grundfall", "Base case"},
    {"Fall {0}", "Case {0}"},
    {" (maßgebend)", " (governing)"},
    // Reading a model file: where, then what is wrong or ignored.
    {"Zeile {0}, Spalte {1}", "line {0}, column {1}"},
    {"{0} ist unbekannt und wird ignoriert", "{0} is unknown and ignored"},
    {" – meinten Sie {0}?", " – did you mean {0}?"},
    {" (bekannt sind {0})", " (known are {0})"},
    {"{0} weiterer unbekannter Schlüssel wird ignoriert", "{0} more unknown key is ignored"},
    {"{0} weitere unbekannte Schlüssel werden ignoriert", "{0} more unknown keys are ignored"},
    {"{0} muss ein Objekt sein", "{0} must be an object"},
    {"{0} muss ein Text sein", "{0} must be a text"},
    {"{0} muss eine Liste sein", "{0} must be a list"},
    {"zu viele Lastfälle ({0}; höchstens {1})", "too many load cases ({0}; at most {1})"},
    {"{0}, Lastfall {1}", "{0}, load case {1}"},
    {"{0} muss {1} sein", "{0} must be {1}"},
    {"Die Datei ist zu groß für ein Modell (höchstens {0} KiB)",
     "The file is too large for a model (at most {0} KiB)"},
    {"Die Datei ist UTF-16; gelesen wird UTF-8", "The file is UTF-16; UTF-8 is read"},
    {"{0}: {1} steht zweimal im selben Objekt", "{0}: {1} appears twice in the same object"},
    {"{0}: kein gültiges JSON ({1})", "{0}: not valid JSON ({1})"},
    {"Kein Kelvamor-Modell: es fehlt \"kelvamor\": \"model\"",
     "Not a Kelvamor model: \"kelvamor\": \"model\" is missing"},
    {"{0} muss die Zahl {1} sein, kein Text", "{0} must be the number {1}, not a text"},
    {"Modell der Version {0}; gelesen werden die Versionen 1 bis {1}",
     "Model of version {0}; versions 1 to {1} are read"},
    {"Zu viele Flächen ({0}; höchstens {1})", "Too many surfaces ({0}; at most {1})"},
    // The setup sheet.
    {"(leer)", "(empty)"},
    {"nicht geprüft", "not checked"},
    {"Geschwindigkeit", "Speed"},
    {"Loch Servohebel", "Servo arm hole"},
    {"Loch Ruderhorn", "Control horn hole"},
    {"Ausschlag oben", "Throw up"},
    {"Ausschlag unten", "Throw down"},
    {"Faktor {0}", "factor {0}"},
    {"Bedarf, Reserve", "Required, margin"},
    {"Last, {0}", "Load, {0}"},
    {"Name: {0}", "Name: {0}"},
    {"Lastfälle: {0}", "Load cases: {0}"},
    {"Hinweise: {0}", "Notes: {0}"},
    {"Einstellblatt", "Setup sheet"},
    {"Stand {0}", "As of {0}"},
    {"Seite {0} von {1}", "Page {0} of {1}"},
    {"Modell ohne Namen", "Model without a name"},
    {"Einstellblatt – {0}", "Setup sheet – {0}"},
    {"Modell: {0}", "Model: {0}"},
    {"Das Modell hat noch keine Ruder.", "The model has no control surfaces yet."},
    {"{0} Seite", "{0} page"},
    {"{0} Seiten", "{0} pages"},
    // The charts of the servo's load.
    {"kein Servomoment", "no servo moment"},
    {"der Servohebel erreicht den Ausschlag nicht", "the servo arm does not reach the deflection"},
    {"Ausschlag von 90° oder mehr", "deflection of 90° or more"},
    {"keine größte Last", "no largest load"},
    {"Nennmoment {0}", "rated torque {0}"},
    {"Nennmoment ÷ {0} = {1}", "rated torque ÷ {0} = {1}"},
    {"; Nennmoment {0}", "; rated torque {0}"},
    {", ÷ Sicherheitsfaktor {0} = {1}", ", ÷ safety factor {0} = {1}"},
    {"Last [{0}]", "Load [{0}]"},
    {"Kein Diagramm: {0}", "No chart: {0}"},
    {"Last über den Ausschlag", "Load over the throw"},
    {"Ausschlag [°]", "Deflection [°]"},
    {"Größte Last {0} bei {1} (Ausschlag {2} bis {3})",
     "Largest load {0} at {1} (deflection {2} to {3})"},
    {" und ", " and "},
    {"; Last erreicht Nennmoment ÷ Faktor bei {0}",
     "; the load reaches rated torque ÷ factor at {0}"},
    {"Größte Last über die Geschwindigkeit", "Largest load over the airspeed"},
    {"Geschwindigkeit [m/s]", "Airspeed [m/s]"},
    {" bei {0} m/s", " at {0} m/s"},
    {"bis {0} m/s", "up to {0} m/s"},
    {"Größte Last bei vollem Ausschlag {0}", "Largest load at full throw {0}"},
    {"reicht bei jeder Geschwindigkeit", "sufficient at any airspeed"},
    {"reicht bis {0} m/s bei vollem Ausschlag", "sufficient up to {0} m/s at full throw"},
    {"hält keinen Ausschlag{0}", "holds no throw{0}"},
    {"hält {0}°{1}", "holds {0}°{1}"},
    {", weiter reicht die Anlenkung nicht", ", the linkage reaches no further"},
    {"Diagramme", "Charts"},
    {"Last des Servos über den Ausschlag und über die Geschwindigkeit, mit Nennmoment und "
     "Nennmoment ÷ Sicherheitsfaktor",
     "Load on the servo over the throw and over the airspeed, with the rated torque and rated "
     "torque ÷ safety factor"},
    {"Schließen", "Close"},

    // Inches and km/h or mph, converted for the fields.
    {"Umrechnen", "Conversion"},
    {"Umr&echnen:", "&Quick conversion:"},
    {"Ein Maß in Zoll oder eine Geschwindigkeit in km/h oder mph, umgerechnet in die Einheit "
     "der Felder (mm, m/s), um es dort einzutippen; was die Felder halten, bleibt, wie es ist",
     "A length in inches or a speed in km/h or mph, converted to the fields' unit (mm, m/s) to "
     "be typed there; what the fields hold stays as it is"},
    {"Einheit der Umrechnung", "Unit of the conversion"},

    // The companion's model list and its setup sheet.
    {"Als &neue Fläche speichern", "Save as ne&w surface"},
    {"Ausgewählte &aktualisieren", "&Update selected"},
    {"In die &Felder laden", "Load into the &fields"},
    {"&Umbenennen", "Re&name"},
    {"&Löschen", "&Delete"},
    {"Ö&ffnen …", "&Open …"},
    {"Speichern &unter …", "Sa&ve as …"},
    {"Einstellblatt als &PDF …", "Setup sheet as &PDF …"},
    {"Einstellblatt &drucken …", "Pr&int setup sheet …"},
    {"Kelvamor-Modell (*.json);;Alle Dateien (*)", "Kelvamor model (*.json);;All files (*)"},
    {"Modell öffnen", "Open model"},
    {"Modell speichern unter", "Save model as"},
    {"modell.json", "model.json"},
    {"Einstellblatt speichern unter", "Save setup sheet as"},
    {"einstellblatt.pdf", "setup-sheet.pdf"},
    {"PDF (*.pdf);;Alle Dateien (*)", "PDF (*.pdf);;All files (*)"},
    {"Einstellblatt drucken", "Print setup sheet"},
    {"{0} Fläche", "{0} surface"},
    {"{0} Flächen", "{0} surfaces"},
    {"Das ganze Modell", "The whole model"},
    {"Zeigt alle Flächen eines Modells mit ihrer Servoprüfung; speichert die Werte des "
     "Fensters als Fläche und lädt sie wieder.",
     "Shows every surface of a model with its servo check; saves the window's values as a "
     "surface and loads them again."},
    {"z. B. Segler 3 m", "e.g. Glider 3 m"},
    {"Modell", "Model"},
    {"z. B. Querruder links", "e.g. Aileron left"},
    {"&Modell:", "&Model:"},
    {"Fläc&he:", "Surfac&e:"},
    {"Flächen des Modells", "Surfaces of the model"},
    {"Papier des Einstellblatts", "Paper of the setup sheet"},
    {"Pap&ier:", "Paper si&ze:"},
    {"Einstellblatt für die Werkbank: je Fläche Eingaben, Löcher, Ausschläge, Servoweg, "
     "Servo, größte Last, Reserve und Prüfung mit dem Lastdiagramm",
     "Setup sheet for the workbench: for each surface its inputs, holes, throws, servo "
     "travel, servo, largest load, margin and check with the load chart"},
    {"Hinweise zum Modell", "Notes on the model"},
    {"Meldung", "Message"},
    {"Modellname gespeichert.", "Model name saved."},
    {"Ein Modell hält höchstens {0} Flächen.", "A model holds at most {0} surfaces."},
    {"{0} gespeichert.", "{0} saved."},
    {"{0} aktualisiert.", "{0} updated."},
    {"{0} in die Felder geladen.", "{0} loaded into the fields."},
    {"Umbenannt in {0}.", "Renamed to {0}."},
    {"{0} gelöscht.", "{0} deleted."},
    {"„{0}“ lässt sich nicht öffnen ({1}).", "“{0}” cannot be opened ({1})."},
    {"„{0}“ lässt sich nicht lesen ({1}).", "“{0}” cannot be read ({1})."},
    {"„{0}“ ist kein Modell: größer als 1 MiB.", "“{0}” is not a model: larger than 1 MiB."},
    {"„{0}“ ist kein Modell: {1}", "“{0}” is not a model: {1}"},
    {"„{0}“ geöffnet: {1}.", "“{0}” opened: {1}."},
    {"„{0}“ lässt sich nicht schreiben ({1}); das Modell ist nicht gespeichert.",
     "“{0}” cannot be written ({1}); the model is not saved."},
    {"Gespeichert unter „{0}“: {1}.", "Saved as “{0}”: {1}."},
    {"„{0}“ lässt sich nicht schreiben ({1}).", "“{0}” cannot be written ({1})."},
    {"Einstellblatt gespeichert unter „{0}“: {1}.", "Setup sheet saved as “{0}”: {1}."},
    {"Das Einstellblatt lässt sich nicht drucken.", "The setup sheet cannot be printed."},
    {"Einstellblatt gedruckt: {0}.", "Setup sheet printed: {0}."},
    {"PDF lässt sich nicht erzeugen", "the PDF cannot be made"},
    {"Hinweise zu den Lochpaaren", "Notes on the pairs of holes"},

    // The remembered model.
    {"Das gemerkte Modell „{0}“ lässt sich nicht lesen ({1}); es bleibt unverändert, "
     "Änderungen werden nicht gemerkt.",
     "The remembered model “{0}” cannot be read ({1}); it stays as it is, and changes are not "
     "remembered."},
    {"größer als 1 MiB", "larger than 1 MiB"},
    {"Gemerktes Modell: {0}", "Remembered model: {0}"},
    {"Das gemerkte Modell war beschädigt ({0}) und liegt jetzt als „{1}“ daneben; begonnen "
     "wird mit einem leeren Modell.",
     "The remembered model was damaged ({0}) and now lies beside it as “{1}”; the companion "
     "begins with an empty model."},
    {"Das gemerkte Modell „{0}“ ist beschädigt ({1}) und lässt sich nicht beiseitelegen; es "
     "bleibt unverändert, Änderungen werden nicht gemerkt.",
     "The remembered model “{0}” is damaged ({1}) and cannot be set aside; it stays as it is, "
     "and changes are not remembered."},
    {"Nicht gemerkt: „{0}“ bleibt unverändert (siehe oben).",
     "Not remembered: “{0}” stays as it is (see above)."},
    {"Nicht gemerkt: der Ordner „{0}“ lässt sich nicht anlegen.",
     "Not remembered: the folder “{0}” cannot be made."},
    {"Nicht gemerkt: „{0}“ lässt sich nicht schreiben ({1}).",
     "Not remembered: “{0}” cannot be written ({1})."},

    // The companion's choice of language.
    {"Sp&rache:", "&Language:"},
    {"Sprache der Fenster; gilt ab dem nächsten Start",
     "Language of the windows; applies from the next start"},
    {"Gilt ab dem nächsten Start.", "Applies from the next start."},
    {"Nicht gemerkt: „{0}“ lässt sich nicht schreiben.",
     "Not remembered: “{0}” cannot be written."},

    // The classic window.
    {"Rudermoment =", "Hinge moment ="},
    {"Servomoment =", "Servo moment ="},
    {"Achtung: alle Maßangaben in mm eingeben!", "Note: enter all dimensions in mm!"},
    {"Ergebnisse:", "Results:"},
    {"Ruder- und Servomoment einer Ruderklappe am Modellflugzeug",
     "Hinge and servo moment of a control flap on a model aircraft"},
    {"Zeichnung", "Drawing"},
    {"Fläche mit ausgeschlagenem Ruder, Anströmung und Anlenkung; die Felder stehen an den "
     "Maßen, für die sie gelten",
     "Surface with the flap deflected, the oncoming air and the linkage; the fields stand at "
     "the dimensions they hold"},
    {"Moment der Luftkraft um die Drehachse des Ruders in Ncm",
     "Moment of the air force about the flap's hinge line in Ncm"},
    {"Moment, das das Servo über die Anlenkung aufbringen muss, in Ncm",
     "Moment the servo must deliver through the linkage, in Ncm"},
    {"Servo und Anlenkung …", "Servo and linkage …"},
    {". F2 öffnet „Servo und Anlenkung“.", ". F2 opens “Servo and linkage”."},
    {"Servo und Anlenkung: F2 oder Rechtsklick", "Servo and linkage: F2 or right click"},

    // The calculation's faults, as a window's fault box says them (kelvamor-calc keeps the
    // German in every language).
    {"Gleitkommadivision durch Null", "Floating-point division by zero"},
    {"Ungültige Gleitkommaoperation", "Invalid floating-point operation"},
    {"Gleitkommaüberlauf", "Floating-point overflow"},
    {"Gleitkommaunterlauf", "Floating-point underflow"},
    {"Zu wenig Arbeitsspeicher", "Out of memory"},
    // The page: what it says around the window and the panels.
    {"Kelvamor wird geladen …", "Loading Kelvamor …"},
    {"Sprache", "Language"},
    {"Auswahl", "Choice"},
    {"Als neue Fläche speichern", "Save as new surface"},
    {"Ausgewählte aktualisieren", "Update selected"},
    {"In die Felder laden", "Load into the fields"},
    {"Umbenennen", "Rename"},
    {"Löschen", "Delete"},
    {"Übernehmen", "Take over"},
    {"Flächen anhängen", "Append surfaces"},
    {"Verwerfen", "Discard"},
    {"Noch keine Fläche gespeichert: Werte oben eintragen, Fläche benennen, „Als neue Fläche "
     "speichern“.",
     "No surface saved yet: enter the values above, name the surface, “Save as new surface”."},
    {"Exportieren", "Export"},
    {"Importieren …", "Import …"},
    {"Link zum Teilen", "Share link"},
    {"Querruder links", "Aileron left"},
    {"Querruder rechts", "Aileron right"},
    {"Wölbklappe links", "Flap left"},
    {"Wölbklappe rechts", "Flap right"},
    {"Höhenruder", "Elevator"},
    {"Seitenruder", "Rudder"},
    {"Angezeigt wird das Modell „{0}“ aus {1} ({2}), noch nicht gespeichert. „Übernehmen“ "
     "ersetzt das eigene Modell ({3}), „Flächen anhängen“ fügt sie ihm hinzu, „Verwerfen“ "
     "zeigt wieder das eigene.",
     "Shown is the model “{0}” from {1} ({2}), not saved yet. “Take over” replaces your own "
     "model ({3}), “Append surfaces” adds them to it, “Discard” shows your own again."},
    {"Angezeigt wird das Modell aus {0} ({1}), noch nicht gespeichert. „Übernehmen“ ersetzt "
     "das eigene Modell ({2}), „Flächen anhängen“ fügt sie ihm hinzu, „Verwerfen“ zeigt "
     "wieder das eigene.",
     "Shown is the model from {0} ({1}), not saved yet. “Take over” replaces your own model "
     "({2}), “Append surfaces” adds them to it, “Discard” shows your own again."},
    {"Modell übernommen.", "Model taken over."},
    {"{0} angehängt.", "{0} appended."},
    {"Das gespeicherte Modell ist nicht lesbar ({0}); es bleibt im Browser unter „{1}“ "
     "aufbewahrt. Die Liste beginnt leer.",
     "The saved model cannot be read ({0}); the browser keeps it under “{1}”. The list begins "
     "empty."},
    {"Dieser Browser erlaubt der Seite keinen Speicher: ein Modell bleibt nur bis zum "
     "Schließen der Seite; „Exportieren“ sichert es als Datei.",
     "This browser allows the page no storage: a model stays only until the page is closed; "
     "“Export” keeps it as a file."},
    {" Es bleibt auf dieser Seite, bis sie geschlossen wird; „Exportieren“ sichert es als "
     "Datei.",
     " It stays on this page until it is closed; “Export” keeps it as a file."},
    {"Dieser Browser erlaubt der Seite keinen Speicher.", "This browser allows the page no storage."},
    {"Das Modell konnte nicht im Browser gespeichert werden (Speicher voll).",
     "The model could not be saved in the browser (storage full)."},
    {"Das Modell konnte nicht im Browser gespeichert werden ({0}).",
     "The model could not be saved in the browser ({0})."},
    {"Exportiert als {0}.", "Exported as {0}."},
    {"„{0}“ konnte nicht gelesen werden: {1}", "“{0}” could not be read: {1}"},
    {"„{0}“ ist keine lesbare Modelldatei: {1}", "“{0}” is not a readable model file: {1}"},
    {"der Datei „{0}“", "the file “{0}”"},
    {"„{0}“ importiert.", "“{0}” imported."},
    {"Der Link enthält das ganze Modell; er bleibt im Browser und erreicht keinen Server.",
     "The link holds the whole model; it stays in the browser and reaches no server."},
    {"Link kopiert. Er enthält das ganze Modell; der Teil nach „#“ erreicht keinen Server.",
     "Link copied. It holds the whole model; the part after “#” reaches no server."},
    {"Der Link ist zu lang für ein Modell (höchstens {0} KiB, {1} Zeichen nach „{2}“).",
     "The link is too long for a model (at most {0} KiB, {1} characters after “{2}”)."},
    {"Der Link wird gelesen …", "Reading the link …"},
    {"Der Link enthält kein lesbares Modell (unvollständig kopiert?).",
     "The link holds no readable model (copied incompletely?)."},
    {"Das Modell im Link ist nicht lesbar: {0}", "The model in the link cannot be read: {0}"},
    {"einem Link", "a link"},
    {"Papier", "Paper"},
    {"Drucken", "Print"},
    {"Das Einstellblatt lässt sich nicht machen: {0}", "The setup sheet cannot be made: {0}"},
    {"Einstellblatt: {0}; im Druckdialog „Als PDF speichern“ wählen, um es als Datei zu "
     "sichern.",
     "Setup sheet: {0}; choose “Save as PDF” in the print dialog to keep it as a file."},
});

}  // namespace kelvamor
