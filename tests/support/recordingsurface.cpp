/*
 * Puts the recording surface in place when it is built and gives back the one installed before
 * when it is destroyed, so surfaces that overlap must end in reverse order.
 */
#include "support/recordingsurface.h"

RecordingSurface::RecordingSurface(QSizeF printable)
    : m_printable(printable), m_previous(installPrinterSurface(this))
{
}

RecordingSurface::~RecordingSurface()
{
    installPrinterSurface(m_previous);
}

QSizeF RecordingSurface::printableSize() const
{
    return orientationCode == Landscape ? m_printable.transposed() : m_printable;
}

QList<PrintOp> RecordingSurface::texts(const PrintDocument &document)
{
    QList<PrintOp> out;
    for (const PrintPage &page : document) {
        for (const PrintOp &op : page.ops) {
            if (op.kind == PrintOp::Kind::Text)
                out.append(op);
        }
    }
    return out;
}
