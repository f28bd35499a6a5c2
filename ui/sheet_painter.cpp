// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sheet_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <QPrinter>
#include <QSaveFile>
#include <cmath>
#include <string_view>

#include "ui/tone_colours.h"
#include "ui/words.h"

namespace kelvamor {
namespace {

// A PDF at 1200 dots an inch: coordinates to 1/47 mm, fonts to 2 % of a 2 mm em.
constexpr int kPdfResolution = 1200;

// The size is passed along because a string_view need not end in a NUL.
QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Any paper other than kA4 comes out as Letter.
QPageSize PageSizeOf(Paper paper) {
  return QPageSize(paper == Paper::kA4 ? QPageSize::A4 : QPageSize::Letter);
}

// Zero margins put the painter's origin at the paper's corner, which PaintSheetPage counts its
// millimetres from.
QPageLayout LayoutOf(Paper paper) {
  return QPageLayout(PageSizeOf(paper), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
}

// `em` is in millimetres. Qt takes whole pixels only, so the size is rounded: 2 mm at 1200 dots an
// inch is 94.49, set as 94. The floor of 1 is there because Qt refuses a pixel size of 0.
QFont SheetFont(double em, bool bold, double dotsPerMm) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setKerning(false);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(em * dotsPerMm))));
  font.setBold(bold);
  return font;
}

// Paints every page of `sheet` on `device`, a new page before each but the first.
bool PaintSheet(const SetupSheet& sheet, QPagedPaintDevice& device, int resolution) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const double dotsPerMm = resolution / 25.4;
  for (std::size_t p = 0; p < sheet.pages.size(); ++p) {
    // begin() has already opened the first page; a newPage() before it would leave a blank one in
    // front.
    if (p > 0) device.newPage();
    PaintSheetPage(painter, sheet.pages[p], dotsPerMm);
  }
  return painter.end();
}

}  // namespace

void PaintSheetPage(QPainter& painter, const SheetPage& page, double dotsPerMm) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const auto at = [dotsPerMm](SheetPoint p) { return QPointF(p.x * dotsPerMm, p.y * dotsPerMm); };
  const auto polygon = [&](const std::vector<SheetPoint>& points) {
    QPolygonF out;
    for (const SheetPoint& p : points) out << at(p);
    return out;
  };
  // Shapes are painted in list order, so a later one covers an earlier one.
  for (const SheetShape& shape : page.shapes) {
    const QColor colour = ToQt(shape.colour);
    switch (shape.ink) {
      case SheetInk::kFill:
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPolygon(polygon(shape.points));
        break;
      case SheetInk::kLine:
      case SheetInk::kDashed:
      case SheetInk::kDotted: {
        // The dash patterns below divide by the weight, so a dashed or dotted shape needs one
        // above zero. At 0.4 mm the dashed pattern is 3 and 2 pen widths, again 1.2 and 0.8 mm.
        QPen pen(colour, shape.weight * dotsPerMm);
        pen.setJoinStyle(Qt::RoundJoin);
        // Flat caps keep each dash at its length; other caps would add half a pen width at both
        // ends and close up the gaps.
        pen.setCapStyle(Qt::FlatCap);
        // The SVG's "1.2 0.8" and "0.3 0.6" mm, which Qt counts in pen widths.
        if (shape.ink == SheetInk::kDashed)
          pen.setDashPattern({1.2 / shape.weight, 0.8 / shape.weight});
        if (shape.ink == SheetInk::kDotted)
          pen.setDashPattern({0.3 / shape.weight, 0.6 / shape.weight});
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(polygon(shape.points));
        break;
      }
      case SheetInk::kDot:
      case SheetInk::kRing: {
        if (shape.ink == SheetInk::kDot) {
          painter.setPen(Qt::NoPen);
          painter.setBrush(colour);
        } else {
          painter.setPen(QPen(colour, shape.weight * dotsPerMm));
          // The white inside hides lines painted earlier under the ring.
          painter.setBrush(Qt::white);
        }
        const double r = shape.radius * dotsPerMm;
        painter.drawEllipse(at(shape.points.front()), r, r);
        break;
      }
      case SheetInk::kText: {
        const QString text = Utf8(shape.text);
        const QFont font = SheetFont(shape.size, shape.bold, dotsPerMm);
        painter.setFont(font);
        painter.setPen(colour);
        // Measured for the painter's own device, so the width is in the same dots as the baseline
        // point it shifts.
        const qreal width = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
        QPointF baseline = at(shape.points.front());
        if (shape.anchor == TextAnchor::kMiddle) baseline.rx() -= width / 2;
        if (shape.anchor == TextAnchor::kEnd) baseline.rx() -= width;
        painter.drawText(baseline, text);
        break;
      }
    }
  }
  painter.restore();
}

bool WriteSheetPdf(const SetupSheet& sheet, const QString& path, QString& error) {
  // QSaveFile writes to a temporary file and replaces `path` only in commit(), so an earlier
  // return leaves an existing file untouched.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    error = file.errorString();
    return false;
  }
  {
    // The writer lives in its own block so that it is gone, and done with `file`, before commit().
    QPdfWriter writer(&file);
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(LayoutOf(sheet.paper));
    writer.setTitle(Utf8(sheet.title));
    writer.setCreator(QStringLiteral("Kelvamor"));
    if (!PaintSheet(sheet, writer, kPdfResolution)) {
      error = Words(Msg("PDF lässt sich nicht erzeugen"));
      file.cancelWriting();
      return false;
    }
  }
  // Write errors met along the way also surface here, since commit() fails after any of them.
  if (!file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

bool PrintSheet(const SetupSheet& sheet, QPrinter& printer) {
  printer.setFullPage(true);  // the sheet's coordinates are from the paper's corner
  printer.setPageLayout(LayoutOf(sheet.paper));
  printer.setPrintRange(QPrinter::AllPages);
  printer.setDocName(Utf8(sheet.title));
  // The printer's own resolution sets the scale, so millimetres stay true on whatever device it
  // is.
  return PaintSheet(sheet, printer, printer.resolution());
}

}  // namespace kelvamor
