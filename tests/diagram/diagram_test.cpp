// SPDX-License-Identifier: GPL-3.0-or-later
// The diagram picture, checked pixel by pixel against the drawing's geometry and against the
// places where the window puts its fields. Points are picture pixels (kDiagramWidth x
// kDiagramHeight); at a higher device pixel ratio a point is read at the device pixel under its
// centre.
#include "ui/diagram.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "tests/diagram/field_rects.h"

namespace kelvamor {
namespace {

using C = DiagramColour;
using diagram_test::kFields;
using diagram_test::kLabels;

std::string Name(QRgb rgb) {
  for (std::size_t i = 0; i < kDiagramPalette.size(); ++i) {
    const auto c = static_cast<C>(i);
    if (DiagramRgb(c) == (rgb | 0xff000000u)) return std::string(NameOf(c));
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "#%06x", rgb & 0xffffffu);
  return buf;
}

std::string Name(C c) { return Name(DiagramRgb(c)); }

// The picture seen in picture pixels, whatever its device pixel ratio.
class Picture {
 public:
  explicit Picture(qreal dpr) : dpr_(dpr), image_(RenderDiagram(dpr)) {}

  qreal dpr() const { return dpr_; }
  const QImage& image() const { return image_; }

  std::string At(int x, int y) const {
    const int dx = static_cast<int>(std::floor((x + 0.5) * dpr_));
    const int dy = static_cast<int>(std::floor((y + 0.5) * dpr_));
    return Name(image_.pixel(dx, dy));
  }
  bool Is(int x, int y, C c) const { return At(x, y) == Name(c); }

  // Length in device pixels of the black run in device column under picture column x that
  // contains the first black pixel found within 3 picture pixels of row y.
  int VerticalBlackRun(int x, int y) const {
    const int dx = static_cast<int>(std::floor((x + 0.5) * dpr_));
    const int from = static_cast<int>(std::floor((y - 3) * dpr_));
    const int to = static_cast<int>(std::ceil((y + 4) * dpr_));
    const QRgb black = DiagramRgb(C::kBlack);
    int start = -1;
    for (int dy = std::max(from, 0); dy < std::min(to, image_.height()); ++dy) {
      if (image_.pixel(dx, dy) == black) {
        start = dy;
        break;
      }
    }
    if (start < 0) return 0;
    int end = start;
    while (end + 1 < image_.height() && image_.pixel(dx, end + 1) == black) ++end;
    return end - start + 1;
  }

  // Share of the picture pixels in r that have colour c.
  double Share(const QRect& r, C c) const {
    int hits = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) hits += Is(x, y, c) ? 1 : 0;
    return static_cast<double>(hits) / (r.width() * r.height());
  }

 private:
  qreal dpr_;
  QImage image_;
};

const QRect& Field(const char* name) {
  for (const auto& f : kFields)
    if (std::string(f.name) == name) return f.rect;
  ADD_FAILURE() << "no field " << name;
  static const QRect kNone;
  return kNone;
}

// ---------------------------------------------------------------------------------------------
// Size and colours.

struct SizeCase {
  qreal dpr;
  int width, height;
};

// The sizes are written out: the field places in field_rects.h and the window's layout are
// drawn for a picture of 402 x 209.
TEST(DiagramSize, ImageSizeFollowsTheDevicePixelRatio) {
  const SizeCase kCases[] = {
      {1.0, 402, 209}, {1.25, 503, 261},  // 502.5 and 261.25 rounded
      {1.5, 603, 314},                    // 313.5 rounded up
      {2.0, 804, 418}, {3.0, 1206, 627},
  };
  for (const SizeCase& c : kCases) {
    SCOPED_TRACE(c.dpr);
    const QImage image = RenderDiagram(c.dpr);
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), c.height);
    EXPECT_DOUBLE_EQ(image.devicePixelRatio(), c.dpr);
  }
}

TEST(DiagramSize, DefaultRatioIsOne) {
  const QImage image = RenderDiagram();
  EXPECT_EQ(image.size(), QSize(kDiagramWidth, kDiagramHeight));
  EXPECT_DOUBLE_EQ(image.devicePixelRatio(), 1.0);
}

// The window is clSilver, and the picture's ground is the same colour, so the picture shows no
// edge against the window.
TEST(DiagramColours, GroundIsTheWindowsSilver) {
  EXPECT_EQ(kWindowSilver, QColor(192, 192, 192));
  EXPECT_EQ(kWindowSilver.rgb(), DiagramRgb(C::kSilver));
  const QImage image = RenderDiagram();
  EXPECT_EQ(image.pixelColor(0, 0), kWindowSilver);
  EXPECT_EQ(image.pixelColor(0, kDiagramHeight - 1), kWindowSilver);
}

class DiagramAtRatio : public ::testing::TestWithParam<qreal> {
 protected:
  static const Picture& At(qreal dpr) {
    static const Picture one(1.0), onehalf(1.5), two(2.0);
    return dpr == 1.0 ? one : dpr == 2.0 ? two : onehalf;
  }
  const Picture& pic() const { return At(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Ratios, DiagramAtRatio, ::testing::Values(1.0, 1.5, 2.0),
                         [](const auto& param_info) {
                           return param_info.param == 1.0   ? std::string("x1")
                                  : param_info.param == 2.0 ? std::string("x2")
                                                            : std::string("x1_5");
                         });

TEST_P(DiagramAtRatio, DrawsInSilverCyanYellowAndBlackOnly) {
  const QImage& image = pic().image();
  std::set<std::string> seen;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) seen.insert(Name(image.pixel(x, y)));
  EXPECT_EQ(seen, (std::set<std::string>{"black", "cyan", "silver", "yellow"}));
}

TEST_P(DiagramAtRatio, NoBorderOnTheLeftAndAtTheBottom) {
  for (int y = 0; y < kDiagramHeight; ++y) ASSERT_TRUE(pic().Is(0, y, C::kSilver)) << "y " << y;
  for (int x = 0; x < kDiagramWidth; ++x)
    ASSERT_TRUE(pic().Is(x, kDiagramHeight - 1, C::kSilver)) << "x " << x;
}

TEST_P(DiagramAtRatio, SurfaceRunsOutAtTheTopAndTheRight) {
  for (int x = 176; x < kDiagramWidth; ++x) EXPECT_TRUE(pic().Is(x, 0, C::kCyan)) << "x " << x;
  for (int y = 0; y <= 20; ++y) EXPECT_TRUE(pic().Is(kDiagramWidth - 1, y, C::kCyan)) << "y " << y;
  EXPECT_TRUE(pic().Is(170, 0, C::kSilver));                 // left of the leading edge
  EXPECT_TRUE(pic().Is(kDiagramWidth - 1, 30, C::kSilver));  // below the trailing edge
}

// ---------------------------------------------------------------------------------------------
// Sample points of every region and of the lines that are level or upright.

struct Sample {
  const char* what;
  int x, y;
  C colour;
};

TEST_P(DiagramAtRatio, SamplePoints) {
  const Sample kSamples[] = {
      {"background, top left", 5, 5, C::kSilver},
      {"background, left of the leading edge", 60, 20, C::kSilver},
      {"background, below the root section", 60, 180, C::kSilver},
      {"background, under the flap", 200, 185, C::kSilver},
      {"background, behind the outboard trailing edge", 385, 65, C::kSilver},
      {"background, bottom right", 395, 200, C::kSilver},
      {"surface, outboard", 300, 10, C::kCyan},
      {"surface, beside the right edge", 395, 15, C::kCyan},
      {"surface, middle", 150, 100, C::kCyan},
      {"surface, inside the flap-end section", 200, 58, C::kCyan},
      {"root section inside", 60, 140, C::kCyan},
      {"root section inside, below the chord", 60, 150, C::kCyan},
      {"flap, outboard", 320, 80, C::kYellow},
      {"flap, middle", 270, 120, C::kYellow},
      {"flap, inboard", 235, 140, C::kYellow},
      {"hinge circle inside", 192, 147, C::kYellow},
      {"hinge circle inside, top", 194, 143, C::kYellow},
      {"root section inside, next to the hinge circle", 185, 147, C::kCyan},
      {"flight direction, tip", 2, 74, C::kBlack},
      {"flight direction, head corner above", 17, 68, C::kBlack},
      {"flight direction, head corner below", 17, 81, C::kBlack},
      {"above the head", 17, 65, C::kSilver},
      {"below the head", 17, 84, C::kSilver},
      {"ahead of the tip", 0, 74, C::kSilver},
      {"shaft, top row", 40, 73, C::kBlack},
      {"shaft, bottom row", 40, 76, C::kBlack},
      {"shaft, end", 67, 75, C::kBlack},
      {"above the shaft", 40, 72, C::kSilver},
      {"below the shaft", 40, 77, C::kSilver},
      {"behind the shaft", 68, 75, C::kSilver},
      {"surface chord line", 300, 36, C::kBlack},
      {"above the surface chord line", 300, 34, C::kCyan},
      {"below the surface chord line", 300, 38, C::kCyan},
      {"surface chord, left arrowhead", 135, 34, C::kBlack},
      {"surface chord, right arrowhead", 386, 38, C::kBlack},
      {"beside the left arrowhead", 150, 33, C::kCyan},
      {"servo arm leader", 108, 103, C::kBlack},
      {"above the servo arm leader", 108, 101, C::kCyan},
      {"servo arm, top", 117, 93, C::kBlack},
      {"servo arm, foot left", 109, 114, C::kBlack},
      {"servo arm, foot right", 119, 114, C::kBlack},
      {"below the servo arm", 114, 118, C::kCyan},
      {"control horn, top", 223, 83, C::kBlack},
      {"control horn, foot on the flap", 216, 128, C::kBlack},
      {"below the control horn, on the flap", 218, 133, C::kYellow},
      {"undeflected chord line beyond the flap", 299, 145, C::kBlack},
  };
  for (const Sample& s : kSamples) {
    EXPECT_EQ(pic().At(s.x, s.y), Name(s.colour)) << s.what << " at (" << s.x << ", " << s.y << ")";
  }
}

TEST_P(DiagramAtRatio, DoubleSeparator) {
  for (int x = 58; x <= 343; ++x) {
    EXPECT_TRUE(pic().Is(x, 203, C::kBlack)) << "upper line at x " << x;
    EXPECT_TRUE(pic().Is(x, 206, C::kBlack)) << "lower line at x " << x;
    for (int y : {202, 204, 205, 207})
      EXPECT_TRUE(pic().Is(x, y, C::kSilver)) << "(" << x << ", " << y << ")";
  }
  for (int x : {57, 344}) {
    EXPECT_TRUE(pic().Is(x, 203, C::kSilver)) << "beyond the end at x " << x;
    EXPECT_TRUE(pic().Is(x, 206, C::kSilver)) << "beyond the end at x " << x;
  }
}

// The hinge circle: a fine black outline around yellow, between the cyan root section and the
// flap root section, about 13 x 11 pixels around (194, 145).
TEST_P(DiagramAtRatio, HingeCircle) {
  // Leftwards along row 147 from inside the circle: yellow, then the outline, then cyan.
  int x = 193;
  while (x > 180 && pic().Is(x, 147, C::kYellow)) --x;
  EXPECT_GE(x, 187) << "outline left of x 187";
  EXPECT_LE(x, 190) << "outline right of x 190";
  EXPECT_TRUE(pic().Is(x, 147, C::kBlack));
  while (x > 180 && pic().Is(x, 147, C::kBlack)) --x;
  EXPECT_TRUE(pic().Is(x, 147, C::kCyan)) << "root section outside the circle, x " << x;
  // Upwards along column 194 from the chord: yellow up to the outline near row 140.
  int y = 143;
  while (y > 130 && pic().Is(194, y, C::kYellow)) --y;
  EXPECT_GE(y, 138);
  EXPECT_LE(y, 141);
  EXPECT_TRUE(pic().Is(194, y, C::kBlack));
}

// ---------------------------------------------------------------------------------------------
// The slanted edges: black on the line, with the right colours on either side.

struct Edge {
  const char* what;
  QPointF a, b;   // the line, in picture pixels
  C left, right;  // colour `aside` pixels left and right of it, on the same row
  int from, to;   // rows checked
  int aside = 5;
};

TEST_P(DiagramAtRatio, SlantedEdgesSeparateTheRightColours) {
  const Edge kEdges[] = {
      // rows clear of the arrowheads of the surface chord (32 to 40)
      {"leading edge, outboard", {4, 144}, {173, 0}, C::kSilver, C::kCyan, 3, 28},
      {"leading edge, inboard", {4, 144}, {173, 0}, C::kSilver, C::kCyan, 60, 125},
      {"outboard trailing edge", {401, 24}, {368, 57}, C::kCyan, C::kSilver, 42, 54},
      {"hinge line", {294, 52}, {197, 139}, C::kCyan, C::kYellow, 56, 78},
      {"hinge line, below the horn", {294, 52}, {197, 139}, C::kCyan, C::kYellow, 132, 136},
      // shallow: on the same row the flap lies left of it, the background right
      {"flap side edge", {296, 53}, {360, 78}, C::kYellow, C::kSilver, 64, 75, 10},
      // rows clear of the flap chord's arrowhead (114 to 122)
      {"flap trailing edge", {360, 78}, {258, 163}, C::kYellow, C::kSilver, 82, 112},
      {"flap trailing edge, inboard", {360, 78}, {258, 163}, C::kYellow, C::kSilver, 124, 140},
  };
  for (const Edge& e : kEdges) {
    for (int y = e.from; y <= e.to; ++y) {
      const double t = (y - e.a.y()) / (e.b.y() - e.a.y());
      const int x = static_cast<int>(std::lround(e.a.x() + t * (e.b.x() - e.a.x())));
      EXPECT_TRUE(pic().Is(x, y, C::kBlack))
          << e.what << " on the line at (" << x << ", " << y << ")";
      EXPECT_EQ(pic().At(x - e.aside, y), Name(e.left))
          << e.what << " left of (" << x << ", " << y << ")";
      EXPECT_EQ(pic().At(x + e.aside, y), Name(e.right))
          << e.what << " right of (" << x << ", " << y << ")";
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Line weights: the black run across each line, in device pixels, scales with the ratio.

struct Weight {
  const char* what;
  int x, y;         // a column crossing the line, and the row where the line crosses it
  double min, max;  // run length in picture pixels
};

TEST_P(DiagramAtRatio, LineWeights) {
  const Weight kWeights[] = {
      // heavy, 3 to 4 pixels across; steep lines show a longer upright run
      {"leading edge (40 degrees)", 88, 72, 3, 5},
      {"outboard trailing edge (45 degrees)", 395, 30, 3, 5},
      {"flap side edge (21 degrees)", 330, 66, 3, 4},
      {"flap trailing edge (40 degrees)", 300, 128, 3, 5},
      {"hinge line (42 degrees)", 270, 73, 3, 5},
      // medium, 2 pixels
      {"pushrod", 170, 88, 2, 2.5},
      {"root section, upper contour", 80, 133, 2, 2.5},
      {"root section, lower contour", 80, 156, 2, 2.5},
      // fine, 1 pixel
      {"surface chord", 300, 36, 1, 1},
      {"servo arm leader", 108, 103, 1, 1},
      {"upper separator", 200, 203, 1, 1},
      {"flap chord (24 degrees)", 280, 105, 1, 1.5},
      // the flight-direction shaft is 4 pixels thick
      {"flight-direction shaft", 40, 74, 4, 4},
  };
  // At a fractional ratio a line of whole picture pixels covers a fractional number of device
  // pixels, rounded either way.
  const qreal dpr = pic().dpr();
  for (const Weight& w : kWeights) {
    const int run = pic().VerticalBlackRun(w.x, w.y);
    EXPECT_GE(run, std::floor(w.min * dpr)) << w.what;
    EXPECT_LE(run, std::ceil(w.max * dpr)) << w.what;
  }
}

// ---------------------------------------------------------------------------------------------
// Each field on its element.

TEST_P(DiagramAtRatio, SpeedFieldSitsOnTheFlightArrowShaft) {
  const QRect r = Field("TVm");
  for (int y : {74, 75}) {
    EXPECT_TRUE(pic().Is(r.left() - 1, y, C::kBlack)) << "head or shaft left of the field, y " << y;
    EXPECT_TRUE(pic().Is(r.right() + 1, y, C::kBlack)) << "shaft right of the field, y " << y;
  }
  // the whole head shows left of the field: beside the shaft its rows end at the base, x 18
  for (int y : {68, 70, 72, 77, 79, 81}) {
    EXPECT_TRUE(pic().Is(17, y, C::kBlack)) << "head base, y " << y;
    for (int x = 20; x <= r.left() + 3; ++x)
      EXPECT_TRUE(pic().Is(x, y, C::kSilver)) << "beside the shaft at (" << x << ", " << y << ")";
  }
  EXPECT_TRUE(pic().Is(2, 74, C::kBlack)) << "tip";
  // and the shaft ends a few pixels right of it
  EXPECT_TRUE(pic().Is(r.right() + 6, 75, C::kBlack));
  EXPECT_TRUE(pic().Is(r.right() + 12, 75, C::kSilver));
  // the rest of the field lies on the background
  EXPECT_TRUE(pic().Is(r.left() + 5, r.top(), C::kSilver));
  EXPECT_TRUE(pic().Is(r.left() + 5, r.bottom(), C::kSilver));
}

// The black run of row y through column x: {first, last} picture column.
std::pair<int, int> RowRun(const Picture& pic, int x, int y) {
  int first = x, last = x;
  while (first > 0 && pic.Is(first - 1, y, C::kBlack)) --first;
  while (last + 1 < kDiagramWidth && pic.Is(last + 1, y, C::kBlack)) ++last;
  return {first, last};
}

TEST_P(DiagramAtRatio, SurfaceChordFieldSitsOnItsLineLeftOfTheMiddle) {
  const QRect r = Field("TTF");
  // the line crosses the field: black on both of its side columns, nothing just above or below
  for (int x : {r.left(), r.right()}) {
    EXPECT_TRUE(pic().Is(x, 36, C::kBlack)) << "x " << x;
    EXPECT_TRUE(pic().Is(x, r.top() - 1, C::kCyan)) << "x " << x;
    EXPECT_TRUE(pic().Is(x, r.bottom() + 1, C::kCyan)) << "x " << x;
  }
  const auto [first, last] = RowRun(pic(), r.center().x(), 36);
  EXPECT_LT(first, r.left()) << "the line reaches out left of the field";
  EXPECT_GT(last, r.right()) << "and right of it";
  EXPECT_LT(r.center().x(), (first + last) / 2) << "the field is left of the line's middle";
  // the line runs from the leading edge to the trailing edge and joins both
  EXPECT_NEAR(first, 131, 3);
  EXPECT_NEAR(last, 389, 3);
  EXPECT_GT(pic().Share(r, C::kCyan), 0.9) << "the field lies on the surface";
}

// Whether any pixel of column x between rows top and bottom (or of row y between columns left and
// right) is black.
bool BlackInColumn(const Picture& pic, int x, int top, int bottom) {
  for (int y = top; y <= bottom; ++y)
    if (pic.Is(x, y, C::kBlack)) return true;
  return false;
}
bool BlackInRow(const Picture& pic, int y, int left, int right) {
  for (int x = left; x <= right; ++x)
    if (pic.Is(x, y, C::kBlack)) return true;
  return false;
}

TEST_P(DiagramAtRatio, FlapChordFieldSitsOnItsLineOnTheFlap) {
  const QRect r = Field("TTK");
  EXPECT_TRUE(BlackInColumn(pic(), r.left() - 1, r.top(), r.bottom())) << "line enters at left";
  EXPECT_TRUE(BlackInColumn(pic(), r.right() + 1, r.top(), r.bottom())) << "line leaves at right";
  EXPECT_GT(pic().Share(r, C::kYellow), 0.85) << "the field lies on the flap";
  // just outside the field the flap goes on around it
  EXPECT_TRUE(pic().Is(r.left() - 3, r.bottom(), C::kYellow));
  EXPECT_TRUE(pic().Is(r.right() + 3, r.top(), C::kYellow));
}

TEST_P(DiagramAtRatio, FlapSpanFieldSitsOnItsLineOutsideTheFlap) {
  const QRect r = Field("TBK");
  EXPECT_TRUE(BlackInRow(pic(), r.top() - 1, r.left(), r.right())) << "line runs out at the top";
  EXPECT_TRUE(BlackInRow(pic(), r.bottom() + 1, r.left(), r.right())) << "and at the bottom";
  EXPECT_EQ(pic().Share(r, C::kYellow), 0.0) << "clear of the flap";
  EXPECT_EQ(pic().Share(r, C::kCyan), 0.0) << "clear of the surface";
  // the flap's trailing edge runs parallel on the field's left, with background between
  EXPECT_TRUE(pic().Is(r.left() - 3, r.center().y(), C::kSilver));
}

TEST_P(DiagramAtRatio, DeflectionFieldSitsAtTheEndOfTheLeader) {
  const QRect r = Field("Teta");
  EXPECT_TRUE(BlackInColumn(pic(), r.left() - 1, r.top(), r.bottom()))
      << "leader reaches the field";
  EXPECT_GT(pic().Share(r, C::kSilver), 0.97) << "only the leader's end lies under the field";
  // follow the leader back: it starts at the arc between the two chord lines
  EXPECT_TRUE(pic().Is(308, 163, C::kBlack) || pic().Is(308, 164, C::kBlack));
  EXPECT_TRUE(pic().Is(296, 158, C::kBlack) || pic().Is(295, 158, C::kBlack));
}

TEST_P(DiagramAtRatio, LiftFieldSitsOnTheBackgroundBelowTheRootSection) {
  const QRect r = Field("TCa");
  EXPECT_EQ(pic().Share(r, C::kSilver), 1.0);
  // the root section's lower contour is above the field
  const int x = r.center().x();
  EXPECT_TRUE(BlackInColumn(pic(), x, 150, r.top() - 1));
  EXPECT_TRUE(pic().Is(x, 150, C::kCyan));
}

TEST_P(DiagramAtRatio, ServoArmFieldSitsLeftOfTheArmWithTheLeader) {
  const QRect r = Field("TSH");
  EXPECT_TRUE(pic().Is(r.right(), 103, C::kBlack)) << "the leader starts under the right edge";
  for (int x = r.right() + 1; x <= 114; ++x)
    EXPECT_TRUE(pic().Is(x, 103, C::kBlack)) << "the leader runs on to the arm, x " << x;
  EXPECT_TRUE(pic().Is(r.right() + 1, 101, C::kCyan)) << "surface beside the field";
  EXPECT_GT(pic().Share(r, C::kCyan), 0.9) << "the field lies on the surface";
}

TEST_P(DiagramAtRatio, HornFieldSitsOverTheHornBar) {
  const QRect r = Field("TRH");
  EXPECT_TRUE(BlackInRow(pic(), r.top() - 1, r.left(), r.right())) << "the bar above the field";
  EXPECT_TRUE(BlackInRow(pic(), r.bottom() + 1, r.left(), r.right())) << "the bar below it";
  EXPECT_TRUE(BlackInRow(pic(), 100, r.left() + 10, r.right() - 5)) << "the bar under the field";
  EXPECT_TRUE(pic().Is(223, 82, C::kBlack)) << "the top of the bar shows above the field";
}

TEST_P(DiagramAtRatio, LabelsOnThePictureKeepTheirGround) {
  // Labels paint their own background; they must not hide a line.
  for (const auto& l : kLabels) {
    const bool onSurface = std::string(l.name) == "Label5";
    EXPECT_EQ(pic().Share(l.rect, onSurface ? C::kCyan : C::kSilver), 1.0) << l.name;
  }
}

}  // namespace
}  // namespace kelvamor

int main(int argc, char** argv) {
  // The picture needs no screen: run on the offscreen platform unless told otherwise.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
