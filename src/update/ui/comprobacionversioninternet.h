#pragma once

#include "common/comprobacionversion.h"
#include "update/ui/contextoactualizacion.h"

#include <QObject>

class QWidget;

// The main window's version check (Timer2): asks the server for the current version and, when
// it is newer than the running one and not the version the user declined, offers to update,
// opening Form42 (application-modal, so the main window can't close under it) with its query
// started. Silent in every other case; it never touches
// the main window's pointer or busy state.
class ComprobacionVersionInternet : public QObject, public ComprobacionVersion
{
    Q_OBJECT
public:
    ComprobacionVersionInternet(const ContextoActualizacion &contexto, QWidget *ventana);

    void comprobar() override;

private:
    void procesar(const QByteArray &respuesta);

    ContextoActualizacion m_contexto;
    QWidget *m_ventana;
    bool m_enCurso = false;
};
