#pragma once

// Looks at a built help file as its reader does: the pages, links and pictures the help engine
// serves, the contents the player browses and what a search finds.

#include "support/waits.h"

#include <QAbstractTextDocumentLayout>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpSearchEngine>
#include <QHelpSearchResult>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QtTest>
#include <memory>

// A help engine over `qch` in a collection of its own under `carpeta`.
inline std::unique_ptr<QHelpEngine> motorAyuda(const QString &qch, const QString &carpeta)
{
    auto motor = std::make_unique<QHelpEngine>(carpeta + QStringLiteral("/prueba.qhc"));
    motor->setReadOnly(false);
    if (!motor->setupData() || !motor->registerDocumentation(qch))
        return nullptr;
    return motor;
}

// Every page of the help file.
inline QList<QUrl> paginasAyuda(QHelpEngine &motor)
{
    QList<QUrl> paginas;
    for (const QString &ns : motor.registeredDocumentations())
        paginas << motor.files(ns, QString(), QStringLiteral("html"));
    return paginas;
}

// "page: link" for each link or picture of a page that the engine has nothing for, or that names
// an anchor the page it leads to lacks.
inline QStringList enlacesRotos(QHelpEngine &motor)
{
    static const QRegularExpression enlace(
        QStringLiteral("<[A-Za-z]+\\b[^>]*?\\s(?:href|src)\\s*=\\s*[\"']([^\"']*)[\"']"));
    static const QRegularExpression ancla(
        QStringLiteral("<[A-Za-z][^>]*?\\s(?:id|name)\\s*=\\s*[\"']([^\"']+)[\"']"));
    QStringList rotos;
    for (const QUrl &pagina : paginasAyuda(motor)) {
        const QString html = QString::fromUtf8(motor.fileData(pagina));
        for (const QRegularExpressionMatch &m : enlace.globalMatch(html)) {
            const QUrl destino = pagina.resolved(QUrl(m.captured(1)));
            const QByteArray datos = motor.fileData(destino.adjusted(QUrl::RemoveFragment));
            bool bien = destino.scheme() == pagina.scheme() && !datos.isEmpty();
            if (bien && destino.hasFragment()) {
                QSet<QString> anclas;
                for (const QRegularExpressionMatch &a : ancla.globalMatch(QString::fromUtf8(datos)))
                    anclas.insert(a.captured(1));
                bien = anclas.contains(destino.fragment());
            }
            if (!bien)
                rotos << pagina.fileName() + QStringLiteral(": ") + m.captured(1);
        }
    }
    return rotos;
}

// The pages the contents lead to, once the engine has built them.
inline QSet<QString> paginasDelContenido(QHelpEngine &motor)
{
    QHelpContentModel *modelo = motor.contentModel();
    QSignalSpy creado(modelo, &QHelpContentModel::contentsCreated);
    modelo->createContents(QString());
    if (!creado.wait(kLongWaitMs))
        return {};
    QSet<QString> paginas;
    QList<QModelIndex> pendientes = {QModelIndex()};
    while (!pendientes.isEmpty()) {
        const QModelIndex padre = pendientes.takeFirst();
        for (int i = 0; i < modelo->rowCount(padre); ++i) {
            const QModelIndex hijo = modelo->index(i, 0, padre);
            if (QHelpContentItem *item = modelo->contentItemAt(hijo))
                paginas.insert(item->url().adjusted(QUrl::RemoveFragment).fileName());
            pendientes << hijo;
        }
    }
    return paginas;
}

// The full-text index built again, for a search right after.
inline bool indexarAyuda(QHelpEngine &motor)
{
    QHelpSearchEngine *busqueda = motor.searchEngine();
    QSignalSpy indexado(busqueda, &QHelpSearchEngine::indexingFinished);
    busqueda->reindexDocumentation();
    return indexado.wait(kLongWaitMs);
}

// The pages a search finds, by file name.
inline QStringList buscarEnAyuda(QHelpEngine &motor, const QString &texto)
{
    QHelpSearchEngine *busqueda = motor.searchEngine();
    QSignalSpy hecho(busqueda, &QHelpSearchEngine::searchingFinished);
    busqueda->search(texto);
    if (!hecho.wait(kLongWaitMs))
        return {};
    QStringList paginas;
    for (const QHelpSearchResult &r : busqueda->searchResults(0, busqueda->searchResultCount()))
        paginas << r.url().fileName();
    return paginas;
}

// The text of the heading (or block) that carries `ancla` in a page shown, "" when none does.
inline QString textoDeLaParte(const QTextDocument &pagina, const QString &ancla)
{
    for (QTextBlock b = pagina.begin(); b.isValid(); b = b.next())
        for (auto f = b.begin(); !f.atEnd(); ++f)
            if (f.fragment().charFormat().anchorNames().contains(ancla))
                return b.text();
    return {};
}

// "" when the heading of the part a help view was opened at (its address's anchor) is laid out
// and inside the visible part of the page, as the player sees it; else where it stands and what
// is in view instead.
inline QString parteFueraDeLaVista(const QTextBrowser &vista)
{
    const QString ancla = vista.source().fragment();
    if (ancla.isEmpty())
        return {};
    const QTextDocument &pagina = *vista.document();
    for (QTextBlock b = pagina.begin(); b.isValid(); b = b.next()) {
        for (auto f = b.begin(); !f.atEnd(); ++f) {
            if (!f.fragment().charFormat().anchorNames().contains(ancla))
                continue;
            const QRectF donde = pagina.documentLayout()->blockBoundingRect(b);
            const int arriba = vista.verticalScrollBar()->value();
            const int abajo = arriba + vista.viewport()->height();
            // A part not laid out has no height, and shows blank.
            if (donde.height() > 0 && donde.top() >= arriba - 1 && donde.bottom() <= abajo)
                return {};
            return QStringLiteral("«%1» a %2-%3 px, a la vista %4-%5 px")
                .arg(b.text())
                .arg(donde.top())
                .arg(donde.bottom())
                .arg(arriba)
                .arg(abajo);
        }
    }
    return QStringLiteral("la página no tiene la parte «%1»").arg(ancla);
}
