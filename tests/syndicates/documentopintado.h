/*
 * Records what a report document paints instead of drawing it, so that tests can ask for texts,
 * fills and lines. pintar() paints each page on a HojaPintada, whose MotorPintado receives
 * QPainter's primitives and appends them to one DocumentoPintado. The engine can't see page
 * changes, so its page number has to be set before a page is painted.
 */
#pragma once

#include "platform/ui/reportdocument.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <memory>

// What painting a report document puts on its pages: texts with their colour, filled
// backgrounds and lines, in twips from each page's top-left corner.
struct DocumentoPintado
{
    struct Texto
    {
        int pagina;
        QPointF punto;
        QString texto;
        QColor color;
    };
    struct Fondo
    {
        int pagina;
        QRectF rect;
        QColor color;
    };
    QList<Texto> textos;
    QList<Fondo> fondos;
    QList<QLineF> lineas;

    // The first text painted so, or nullptr.
    const Texto *texto(const QString &t) const
    {
        // Matches a whole painted item, not part of one. The pointer leads into textos, so it is
        // good only while that list lives unchanged.
        for (const Texto &x : textos)
            if (x.texto == t)
                return &x;
        return nullptr;
    }
    // The background painted under a point.
    QColor fondo(QPointF p) const
    {
        QColor c;
        // Runs to the end because later fills cover earlier ones: the last match is the visible
        // colour. With no match the colour is invalid. Pages aren't told apart.
        for (const Fondo &f : fondos)
            if (f.rect.contains(p))
                c = f.color;
        return c;
    }
    // Horizontal lines starting at x between two heights: a grid table's inner row lines.
    int lineasEntre(double x, double y1, double y2) const
    {
        int n = 0;
        // Both heights are excluded: with lines at 100, 200 and 300, asking between 100 and 300
        // counts one. qMin accepts lines drawn in either direction.
        for (const QLineF &l : lineas)
            if (qAbs(l.y1() - l.y2()) < 0.5 && qAbs(qMin(l.x1(), l.x2()) - x) < 0.5 &&
                l.y1() > y1 && l.y1() < y2)
                ++n;
        return n;
    }
};

class MotorPintado : public QPaintEngine
{
public:
    // Claiming all features keeps QPainter from emulating primitives it thinks the engine lacks.
    explicit MotorPintado(DocumentoPintado &d) : QPaintEngine(AllFeatures), m_d(d) {}
    int pagina = 1;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &s) override
    {
        // Only the parts flagged dirty are read; the last pen and brush stay in force for later
        // primitives.
        if (s.state() & DirtyPen)
            m_pen = s.pen();
        if (s.state() & DirtyBrush)
            m_brush = s.brush();
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        m_d.textos.append({pagina, p, item.text(), m_pen.color()});
    }
    void drawRects(const QRectF *rects, int n) override
    {
        for (int i = 0; i < n; ++i) {
            // A rectangle without a brush is only an outline, so it leaves no background.
            if (m_brush.style() != Qt::NoBrush)
                m_d.fondos.append({pagina, rects[i], m_brush.color()});
        }
    }
    void drawRects(const QRect *rects, int n) override
    {
        for (int i = 0; i < n; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }
    void drawLines(const QLineF *lines, int n) override
    {
        for (int i = 0; i < n; ++i)
            m_d.lineas.append(lines[i]);
    }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    Type type() const override { return User; }

private:
    // Not owned: the document must outlive the engine.
    DocumentoPintado &m_d;
    QPen m_pen;
    QBrush m_brush;
};

class HojaPintada : public QPaintDevice
{
public:
    explicit HojaPintada(DocumentoPintado &d) : m_motor(std::make_unique<MotorPintado>(d)) {}
    QPaintEngine *paintEngine() const override { return m_motor.get(); }
    MotorPintado &motor() { return *m_motor; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        // At 1440 dots per inch one device unit is one twip, so coordinates are recorded without
        // conversion.
        switch (m) {
        case PdmWidth:
            return ReportDocument::kA4Width;
        case PdmHeight:
            return ReportDocument::kA4Height;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 1440;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return 1 * int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 1;
        }
    }

private:
    std::unique_ptr<MotorPintado> m_motor;
};

inline DocumentoPintado pintar(const ReportDocument &doc)
{
    DocumentoPintado d;
    HojaPintada hoja(d);
    for (int p = 1; p <= doc.pageCount(); ++p) {
        hoja.motor().pagina = p;
        // A new painter per page starts from default pen and brush, and ends before the next one
        // opens on the same device.
        QPainter painter(&hoja);
        doc.paintPage(painter, p);
    }
    return d;
}
