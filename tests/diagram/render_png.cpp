// SPDX-License-Identifier: GPL-3.0-or-later
// Writes diagram.png (1x), diagram@1.25x.png, diagram@1.5x.png, diagram@2x.png and
// diagram_fields.png (1x with the edit fields as white boxes and the labels as grey outlines)
// into the directory given, for a look by eye and for comparing two builds' pictures byte for
// byte (cmp) after a change that must not move a pixel.
#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

#include "tests/diagram/field_rects.h"
#include "ui/diagram.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  const QDir dir(QString::fromLocal8Bit(argv[1]));

  const QImage one = kelvamor::RenderDiagram(1.0);
  QImage fields = one.copy();
  {
    QPainter p(&fields);
    p.setPen(QColor(Qt::black));
    p.setBrush(QColor(Qt::white));
    for (const auto& f : kelvamor::diagram_test::kFields) p.drawRect(f.rect.adjusted(0, 0, -1, -1));
    p.setPen(QColor(Qt::darkGray));
    p.setBrush(Qt::NoBrush);
    for (const auto& l : kelvamor::diagram_test::kLabels) p.drawRect(l.rect.adjusted(0, 0, -1, -1));
  }
  bool ok = one.save(dir.filePath("diagram.png"));
  for (const char* ratio : {"1.25", "1.5", "2"}) {
    const QImage scaled = kelvamor::RenderDiagram(QByteArray(ratio).toDouble());
    ok = scaled.save(dir.filePath(QStringLiteral("diagram@%1x.png").arg(QLatin1String(ratio)))) && ok;
  }
  ok = fields.save(dir.filePath("diagram_fields.png")) && ok;
  if (!ok) {
    std::fprintf(stderr, "could not write the pictures into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
