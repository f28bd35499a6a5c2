// SPDX-License-Identifier: GPL-3.0-or-later
// `cmake --install` into a temporary prefix: where every file lands, whether the installed
// programs run, whether the menu entry, the metadata and the icons hold together, and
// whether the man pages, the copyright file and the changelog are what Debian expects.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>
#include <memory>

namespace {

// Installs the built project once into a temporary directory and then checks what arrived there,
// from file positions to the contents of manuals, metadata and icons. The suite set-up runs the
// install step through the process helper, and the tests share the resulting prefix and only read
// from it, so they depend on no order among themselves. Text checks go through small readers that
// unpack or load an installed file, and other tests start the installed programs or external
// validators and judge exit code and output. Tests that need man or one of the two metadata
// validators skip themselves when the tool is not found.
struct ProgramRun {
  // Stays -1 unless the program ended by itself, so a comparison with 0 also catches crashes and
  // hangs.
  int exitCode = -1;
  QString output;  // standard output
  QString errors;  // standard error
};

// Runs a program to its end and collects both streams, blocking the caller meanwhile. The
// offscreen platform lets the window program start without a display. The rest of the environment
// is inherited, so programs given by bare name, such as gzip, are found through PATH.
ProgramRun RunProgram(const QString& program, const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process.setProcessEnvironment(env);
  process.start(program, arguments);
  // Not a timing: a ceiling so that a hanging program cannot hang the suite.
  if (!process.waitForFinished(60000)) {
    // A program that could not be started comes here too, because waitForFinished then returns
    // false; kill has no effect in that case. The second wait lets a killed process really end
    // before the QProcess is destroyed. Whatever was printed until then is dropped.
    process.kill();
    process.waitForFinished();
    return {-1, QString(), QStringLiteral("did not finish")};
  }
  // After a crash exitCode() has no meaning, so the exit status is asked first and a crash becomes
  // -1.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// One identifier ties several things together: the file names of the menu entry and the metainfo,
// the id inside the metainfo and its launchable. kInstalledFiles spells it out again and must
// change with it.
const QString kAppId = QStringLiteral("de.kelvamor.Kelvamor");

class InstallTest : public ::testing::Test {
 protected:
  // One installation for all tests of the process.
  static void SetUpTestSuite() {
    // The directory on disk lives as long as this object, which removes it when destroyed.
    prefix_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(prefix_->isValid());
    // cmake --install only copies from a build tree, it does not build, so the project must be
    // built before this test runs. The --prefix argument overrides the prefix configured in that
    // tree.
    const ProgramRun install =
        RunProgram(QStringLiteral(KELVAMOR_CMAKE),
                   {QStringLiteral("--install"), QStringLiteral(KELVAMOR_BUILD_DIR),
                    QStringLiteral("--prefix"), prefix_->path()});
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString() << install.errors.toStdString();
  }
  // Released here and not at static destruction, so the directory is removed while the application
  // object in main still exists.
  static void TearDownTestSuite() { prefix_.reset(); }

  // Takes a path relative to the prefix and may be called only between set-up and tear-down of the
  // suite, while prefix_ is set.
  static QString Installed(const QString& relative) { return prefix_->filePath(relative); }

  // The text of an installed .gz file, through gzip -dc.
  static QString Gunzip(const QString& relative) {
    // With -c the unpacked text goes to standard output and the installed file stays as it is for
    // the other tests.
    const ProgramRun gzip =
        RunProgram(QStringLiteral("gzip"), {QStringLiteral("-dc"), Installed(relative)});
    // EXPECT and not ASSERT: the fatal form needs a function returning void. On failure the caller
    // goes on with whatever text arrived, often none.
    EXPECT_EQ(gzip.exitCode, 0) << relative.toStdString() << ": " << gzip.errors.toStdString();
    return gzip.output;
  }

  static QString ReadText(const QString& relative) {
    QFile file(Installed(relative));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return QString::fromUtf8(file.readAll());
  }

  // The keys of the [Desktop Entry] group of the installed menu entry.
  static std::map<QString, QString> DesktopEntry() {
    // A key that appears twice keeps its last value.
    std::map<QString, QString> keys;
    bool inGroup = false;
    // The list made by split lives for the whole loop and owns its strings, so the temporary text
    // it came from may vanish before the first pass.
    for (const QString& line :
         ReadText(QStringLiteral("share/applications/") + kAppId + QStringLiteral(".desktop"))
             .split(QLatin1Char('\n'))) {
      if (line.startsWith(QLatin1Char('['))) {
        // Any other group header switches collecting off again, so keys of a later group cannot
        // overwrite those of the main one. The comparison is exact: a trailing blank or carriage
        // return would hide the group.
        inGroup = line == QStringLiteral("[Desktop Entry]");
      } else if (inGroup && line.contains(QLatin1Char('='))) {
        // Only the first equals sign separates: "Name[de]=a=b" gives the key "Name[de]" and the
        // value "a=b". Blanks around the sign would stay in key and value.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        keys[line.left(equals)] = line.mid(equals + 1);
      }
    }
    return keys;
  }

  // Static because the suite set-up runs before any test object exists; null outside the suite's
  // run.
  static std::unique_ptr<QTemporaryDir> prefix_;
};

std::unique_ptr<QTemporaryDir> InstallTest::prefix_;

// Paths relative to the prefix. A newly installed file is checked for presence only once it is
// added here.
const char* const kInstalledFiles[] = {
    "bin/kelvamor",
    "bin/kelvamor-calc",
    "share/applications/de.kelvamor.Kelvamor.desktop",
    "share/metainfo/de.kelvamor.Kelvamor.metainfo.xml",
    "share/icons/hicolor/32x32/apps/kelvamor.png",
    "share/icons/hicolor/scalable/apps/kelvamor.svg",
    "share/man/man1/kelvamor.1.gz",
    "share/man/man1/kelvamor-calc.1.gz",
    "share/doc/kelvamor/copyright",
    "share/doc/kelvamor/changelog.gz",
    "share/doc/kelvamor/LICENSE",
    "share/kelvamor/model-file.schema.json",
};

TEST_F(InstallTest, EveryFileLandsInItsPlace) {
  for (const char* file : kInstalledFiles) {
    // EXPECT keeps the loop going, so one run names all missing files.
    EXPECT_TRUE(QFileInfo(Installed(QString::fromLatin1(file))).isFile()) << file;
  }
  for (const char* program : {"bin/kelvamor", "bin/kelvamor-calc"}) {
    EXPECT_TRUE(QFileInfo(Installed(QString::fromLatin1(program))).isExecutable()) << program;
  }
}

TEST_F(InstallTest, BothProgramsPrintTheProjectVersion) {
  const ProgramRun window =
      RunProgram(Installed(QStringLiteral("bin/kelvamor")), {QStringLiteral("--version")});
  EXPECT_EQ(window.exitCode, 0) << window.errors.toStdString();
  // The version macro must be a plain string literal, since it is joined to its neighbours at
  // compile time. The whole output is compared, including the single line end.
  EXPECT_EQ(window.output, QStringLiteral("kelvamor " KELVAMOR_VERSION_TEXT "\n"));
  // Even a warning from Qt on standard error fails here.
  EXPECT_EQ(window.errors, QString());
  const ProgramRun calc =
      RunProgram(Installed(QStringLiteral("bin/kelvamor-calc")), {QStringLiteral("--version")});
  EXPECT_EQ(calc.exitCode, 0);
  EXPECT_EQ(calc.output, QStringLiteral("kelvamor-calc " KELVAMOR_VERSION_TEXT "\n"));
}

TEST_F(InstallTest, InstalledBatchToolComputesTheDefaultMoments) {
  const ProgramRun calc = RunProgram(Installed(QStringLiteral("bin/kelvamor-calc")), {});
  EXPECT_EQ(calc.exitCode, 0) << calc.errors.toStdString();
  // Called without arguments the tool works on its defaults. The comparison covers the padding in
  // front of the numbers, so a changed field width fails as well as a changed value.
  EXPECT_EQ(calc.output, QStringLiteral("Rudermoment =   4.2 Ncm\nServomoment =   2.0 Ncm\n"));
}

TEST_F(InstallTest, ManPagesAreTheProgramsManualsWithThisVersion) {
  for (const QString& program : {QStringLiteral("kelvamor"), QStringLiteral("kelvamor-calc")}) {
    // Only %1 is a placeholder, the following ".1" is the manual section: "kelvamor" gives
    // "kelvamor.1.gz".
    const QString page = Gunzip(QStringLiteral("share/man/man1/%1.1.gz").arg(program));
    const QString title = QStringLiteral(".TH %1 1 ").arg(program.toUpper());
    // The leading line break demands that the title starts a line and that at least one line
    // stands before it.
    EXPECT_TRUE(page.contains(QStringLiteral("\n") + title)) << page.left(300).toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("\"Kelvamor " KELVAMOR_VERSION_TEXT "\"")))
        << program.toStdString() << ": " << page.left(300).toStdString();
    // CMake marks its placeholders as @NAME@, so one left over shows as an at sign. In return the
    // pages may not contain that character for any other purpose, such as a mail address.
    EXPECT_FALSE(page.contains(QLatin1Char('@'))) << "left unconfigured: " << program.toStdString();
  }
  // The window's page sends the reader to the batch tool.
  EXPECT_TRUE(Gunzip(QStringLiteral("share/man/man1/kelvamor.1.gz"))
                  .contains(QStringLiteral("\n.BR kelvamor\\-calc (1)")));
}

// Every option `kelvamor --help` lists is in the window's man page (written there with groff's
// hyphen, \-).
TEST_F(InstallTest, WindowsManPageCoversEveryOptionOfItsHelp) {
  const ProgramRun help =
      RunProgram(Installed(QStringLiteral("bin/kelvamor")), {QStringLiteral("--help")});
  ASSERT_EQ(help.exitCode, 0) << help.errors.toStdString();
  const QString page = Gunzip(QStringLiteral("share/man/man1/kelvamor.1.gz"));
  // An option counts only after a line start or a comma, followed by blanks, so hyphens within the
  // descriptions are passed over. From "  -h, --help  Text" it takes "-h" and then "--help". The
  // line break is listed beside ^ because ^ matches only the start of the whole text here. Names
  // with capitals or digits would be cut off or missed.
  static const QRegularExpression option(QStringLiteral(R"((?:^|\n|,) +(-{1,2}[a-z][a-z-]*))"));
  QStringList options;
  for (auto it = option.globalMatch(help.output); it.hasNext();) options << it.next().captured(1);
  // A lower bound, because an expression that matched nothing would leave the loop below empty and
  // the test green.
  EXPECT_GE(options.size(), 6) << help.output.toStdString();  // Qt's three, -h, --help, --version
  for (const QString& name : options) {
    QString escaped = name;
    // "--help" becomes "\-\-help", the form in the page's source.
    escaped.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    EXPECT_TRUE(page.contains(escaped)) << name.toStdString() << " is not in kelvamor(1)";
  }
}

// gzip -n: no file name and no time stamp in the header, so the same page always gives the
// same bytes; and -9 (the "maximum compression" flag in the header).
TEST_F(InstallTest, CompressedFilesCarryNoNameAndNoTime) {
  for (const char* file : {"share/man/man1/kelvamor.1.gz", "share/man/man1/kelvamor-calc.1.gz",
                           "share/doc/kelvamor/changelog.gz"}) {
    QFile gz(Installed(QString::fromLatin1(file)));
    ASSERT_TRUE(gz.open(QIODevice::ReadOnly)) << file;
    // The fixed part of a gzip header: byte 3 holds the flags, bytes 4 to 7 the time, byte 8 the
    // compression hint. The size is asserted before these bytes are indexed.
    const QByteArray header = gz.read(10);
    ASSERT_EQ(header.size(), 10) << file;
    EXPECT_EQ(header.left(3), QByteArray("\x1f\x8b\x08", 3)) << file;  // gzip, deflate
    EXPECT_EQ(header[3] & 0x08, 0) << file << ": carries a file name";
    EXPECT_EQ(header.mid(4, 4), QByteArray(4, '\0')) << file << ": carries a time";
    EXPECT_EQ(header[8], 2) << file << ": not compressed with -9";
  }
}

// Rendered the way lintian checks man pages: groff must not warn (a misspelt macro, a line
// that cannot be broken, a character the font lacks).
TEST_F(InstallTest, ManPagesRenderWithoutWarnings) {
  const QString man = QStandardPaths::findExecutable(QStringLiteral("man"));
  if (man.isEmpty()) GTEST_SKIP() << "man is not installed";
  for (const char* file : {"share/man/man1/kelvamor.1.gz", "share/man/man1/kelvamor-calc.1.gz"}) {
    // Not through RunProgram, which offers no way to set further environment variables.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A fixed locale and width make the result independent of the user's settings and terminal;
    // line-breaking warnings in particular depend on the width.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    env.insert(QStringLiteral("MANROFFSEQ"), QString());  // no preprocessors
    process.setProcessEnvironment(env);
    // -l takes the argument as a file and not as a page name to look up. -Z stops groff before its
    // output driver, so standard output carries the intermediate form and not readable text.
    process.start(man, {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"),
                        QStringLiteral("-l"), QStringLiteral("-Tutf8"), QStringLiteral("-Z"),
                        Installed(QString::fromLatin1(file))});
    // On a timeout the test returns here, and the destructor of QProcess kills the process.
    ASSERT_TRUE(process.waitForFinished(60000)) << file;
    EXPECT_EQ(process.exitCode(), 0) << file;
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()), QString()) << file;
    // Guards against a run that is silent only because it rendered next to nothing.
    EXPECT_GT(process.readAllStandardOutput().size(), 1000) << file;
  }
}

// The machine-readable copyright file: every file under GPL-3.0-or-later, the licence text
// pointed to where Debian keeps it; and the text itself beside it for an installation into a
// prefix.
TEST_F(InstallTest, CopyrightNamesGpl3OrLaterForEveryFile) {
  const QString copyright = ReadText(QStringLiteral("share/doc/kelvamor/copyright"));
  // Blank lines separate the paragraphs, and the checks go by position: header, files, licence.
  // Inserting a paragraph between them would shift the indices.
  const QStringList paragraphs = copyright.split(QStringLiteral("\n\n"));
  ASSERT_GE(paragraphs.size(), 3) << copyright.toStdString();
  EXPECT_TRUE(paragraphs[0].startsWith(QStringLiteral(
      "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
  EXPECT_TRUE(paragraphs[0].contains(QStringLiteral("\nUpstream-Name: Kelvamor\n")));
  const QString files = paragraphs[1];
  EXPECT_TRUE(files.startsWith(QStringLiteral("Files: *\n"))) << files.toStdString();
  EXPECT_TRUE(files.contains(QStringLiteral("\nLicense: GPL-3.0+"))) << files.toStdString();
  EXPECT_TRUE(files.contains(QStringLiteral("\nCopyright: "))) << files.toStdString();
  const QString licence = paragraphs[2];
  EXPECT_TRUE(licence.startsWith(QStringLiteral("License: GPL-3.0+\n"))) << licence.toStdString();
  // The blank before the bracket is the indentation that continuation lines have in this format.
  EXPECT_TRUE(licence.contains(
      QStringLiteral("either version 3 of the License, or\n (at your option) any later version.")));
  EXPECT_TRUE(licence.contains(QStringLiteral("\"/usr/share/common-licenses/GPL-3\"")));

  QFile source(QStringLiteral(KELVAMOR_SOURCE_DIR "/LICENSE"));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QByteArray text = source.readAll();
  EXPECT_TRUE(text.contains("GNU GENERAL PUBLIC LICENSE\n                       Version 3"));
  // The installed text must equal the source file byte for byte.
  EXPECT_EQ(ReadText(QStringLiteral("share/doc/kelvamor/LICENSE")).toUtf8(), text);
}

// The changelog in Debian's format, its newest entry for this version.
TEST_F(InstallTest, ChangelogsNewestEntryIsThisVersion) {
  const QStringList lines =
      Gunzip(QStringLiteral("share/doc/kelvamor/changelog.gz")).split(QLatin1Char('\n'));
  // The shortest entry has five lines: heading, blank, one change, blank, trailer.
  ASSERT_GE(lines.size(), 5);
  EXPECT_EQ(lines[0],
            QStringLiteral("kelvamor (" KELVAMOR_VERSION_TEXT ") unstable; urgency=medium"));
  // The trailer of the first entry: " -- name <address>  date".
  const qsizetype trailer = lines.indexOf(QRegularExpression(QStringLiteral("^ -- .*")));
  // indexOf gives the first match, hence the trailer of the newest entry, or -1 if there is none.
  // Requiring more than 1 rejects both that and a trailer right below the heading.
  ASSERT_GT(trailer, 1);
  // Checks the shape only: exactly two blanks after the address, a two-digit day and a numeric
  // zone such as +0100. Whether the weekday fits the date is not examined.
  EXPECT_TRUE(
      QRegularExpression(
          QStringLiteral(
              R"(^ -- [^<>]+ <[^<>@ ]+@[^<>@ ]+>  \w{3}, \d{2} \w{3} \d{4} \d{2}:\d{2}:\d{2} [+-]\d{4}$)"))
          .match(lines[trailer])
          .hasMatch())
      << lines[trailer].toStdString();
}

TEST_F(InstallTest, MenuEntryStartsTheInstalledWindowWithItsIcon) {
  const auto keys = DesktopEntry();
  // A missing key reads as an empty string, so it fails the comparisons below like a wrong value.
  const auto value = [&](const char* key) {
    const auto it = keys.find(QString::fromLatin1(key));
    return it == keys.end() ? QString() : it->second;
  };
  EXPECT_EQ(value("Type"), QStringLiteral("Application"));
  EXPECT_EQ(value("Exec"), QStringLiteral("kelvamor"));
  // The value is used directly as a file name, which works because the entry carries no arguments
  // or field codes.
  EXPECT_TRUE(QFileInfo(Installed(QStringLiteral("bin/") + value("Exec"))).isExecutable());
  EXPECT_EQ(value("Icon"), QStringLiteral("kelvamor"));
  EXPECT_TRUE(QFileInfo::exists(
      Installed(QStringLiteral("share/icons/hicolor/32x32/apps/%1.png").arg(value("Icon")))));
  // English and German texts for the menu.
  for (const char* key : {"Name", "Comment", "GenericName"}) {
    EXPECT_FALSE(value(key).isEmpty()) << key;
    // The joined key is a temporary that lives to the end of the full expression, long enough for
    // the lookup.
    EXPECT_FALSE(value((std::string(key) + "[de]").c_str()).isEmpty()) << key << "[de]";
  }
  // Catches an English comment copied into the German key. The names may be the same in both
  // languages.
  EXPECT_NE(value("Comment"), value("Comment[de]"));
}

TEST_F(InstallTest, MenuEntryPassesDesktopFileValidate) {
  const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
  if (validate.isEmpty()) GTEST_SKIP() << "desktop-file-validate is not installed";
  const ProgramRun run = RunProgram(validate, {Installed(QStringLiteral("share/applications/") +
                                                         kAppId + QStringLiteral(".desktop"))});
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString() << run.errors.toStdString();
  // Hints name real problems too (a program listed twice in the menu, say).
  EXPECT_EQ(run.output, QString()) << run.output.toStdString();
}

TEST_F(InstallTest, MetainfoPassesAppstreamcliValidate) {
  const QString appstreamcli = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
  if (appstreamcli.isEmpty()) GTEST_SKIP() << "appstreamcli is not installed";
  // Without network access the result does not depend on whether the addresses in the file can be
  // reached.
  const ProgramRun run = RunProgram(
      appstreamcli,
      {QStringLiteral("validate"), QStringLiteral("--no-net"),
       Installed(QStringLiteral("share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml"))});
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString() << run.errors.toStdString();
}

TEST_F(InstallTest, MetainfoNamesTheMenuEntryTheProgramsAndThisVersion) {
  QXmlStreamReader xml(
      ReadText(QStringLiteral("share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml")));
  QString id, launchable, projectLicense, metadataLicense;
  QStringList binaries, releases;
  while (!xml.atEnd()) {
    // Elements are recognised by name at any depth. For the single values a later element of the
    // same name replaces an earlier one; the lists keep document order.
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    // Refers to text held by the reader, so it must not be used after a branch has read on.
    const auto name = xml.name();
    if (name == QStringLiteral("id")) {
      id = xml.readElementText();
    } else if (name == QStringLiteral("launchable")) {
      launchable = xml.readElementText();
    } else if (name == QStringLiteral("project_license")) {
      projectLicense = xml.readElementText();
    } else if (name == QStringLiteral("metadata_license")) {
      metadataLicense = xml.readElementText();
    } else if (name == QStringLiteral("binary")) {
      binaries << xml.readElementText();
    } else if (name == QStringLiteral("release")) {
      // The version is an attribute. The element is not consumed, so the loop goes on through its
      // children.
      releases << xml.attributes().value(QStringLiteral("version")).toString();
    }
  }
  // The loop also ends at the first error, for instance when readElementText meets a child
  // element, so this must hold before the collected values mean anything.
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(id, kAppId);
  EXPECT_EQ(projectLicense, QStringLiteral("GPL-3.0-or-later"));
  EXPECT_EQ(metadataLicense, QStringLiteral("CC0-1.0"));
  EXPECT_EQ(launchable, kAppId + QStringLiteral(".desktop"));
  EXPECT_TRUE(QFileInfo::exists(Installed(QStringLiteral("share/applications/") + launchable)));
  // The order counts too, not just the two names.
  EXPECT_EQ(binaries, (QStringList{QStringLiteral("kelvamor"), QStringLiteral("kelvamor-calc")}));
  for (const QString& binary : binaries) {
    EXPECT_TRUE(QFileInfo(Installed(QStringLiteral("bin/") + binary)).isExecutable());
  }
  // Fatal, because first() needs a non-empty list.
  ASSERT_FALSE(releases.isEmpty());
  EXPECT_EQ(releases.first(), QStringLiteral(KELVAMOR_VERSION_TEXT));  // the newest comes first
}

TEST_F(InstallTest, IconIs32By32InThe16ColoursOfTheClassicPalette) {
  const QImage icon(Installed(QStringLiteral("share/icons/hicolor/32x32/apps/kelvamor.png")));
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.size(), QSize(32, 32));
  // qRgb sets alpha to 255, so a pixel with any transparency would not be found in this set.
  // Testing alpha first gives such a pixel its own message.
  const QSet<QRgb> palette = {
      qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
      qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
      qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
  QSet<QRgb> used;
  for (int y = 0; y < icon.height(); ++y) {
    for (int x = 0; x < icon.width(); ++x) {
      const QRgb pixel = icon.pixel(x, y);
      ASSERT_EQ(qAlpha(pixel), 255) << x << "," << y;
      // Fatal, so a wrong icon reports one pixel and not up to 1024.
      ASSERT_TRUE(palette.contains(pixel)) << x << "," << y << " " << std::hex << pixel;
      used.insert(pixel);
    }
  }
  // Silver ground and a yellow flap.
  EXPECT_TRUE(used.contains(qRgb(192, 192, 192)));
  EXPECT_TRUE(used.contains(qRgb(255, 255, 0)));
}

TEST_F(InstallTest, ScalableIconIsAnSvgOnTheSameSquare) {
  QXmlStreamReader xml(ReadText(QStringLiteral("share/icons/hicolor/scalable/apps/kelvamor.svg")));
  ASSERT_TRUE(xml.readNextStartElement()) << xml.errorString().toStdString();
  // name() is the local name without a prefix, so the namespace is checked separately.
  EXPECT_EQ(xml.name(), QStringLiteral("svg"));
  EXPECT_EQ(xml.namespaceUri(), QStringLiteral("http://www.w3.org/2000/svg"));
  EXPECT_EQ(xml.attributes().value(QStringLiteral("viewBox")), QStringLiteral("0 0 32 32"));
  while (!xml.atEnd()) xml.readNext();
  // The loop above reads on to the end so that an error anywhere in the file shows, not just one
  // in the root element.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  // Created before the tests and alive until they are done, as the Qt classes used in them expect.
  // The core variant is enough, since this process opens no window itself.
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
