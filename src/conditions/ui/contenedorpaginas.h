#pragma once

#include <QTabWidget>

class BusyState;
class EstadoPrincipal;

// The conditions tab set as its pages see it: each page is a child of it and calls it back when
// its box is clicked, a condition changes or a group is shown. The tab set, which builds every
// page, implements it, so the pages never include the tab set.
class ContenedorPaginas : public QTabWidget
{
    Q_OBJECT
public:
    EstadoPrincipal &principal() { return m_principal; }
    BusyState &ocupado() { return m_ocupado; }

    // See PestanasCondiciones.
    virtual void pulsarActivar(int i, bool marcada) = 0;
    virtual void ponerActivacion(int i, bool activa) = 0;
    virtual void NumeroDeCondiciones() = 0;
    virtual void MoverGrup(int inc) = 0;
    virtual void MoverAGrup(int inc) = 0;
    virtual void MostrarGrupo(int n) = 0;
    virtual void MostrarAGrupo(int n) = 0;

protected:
    // `ocupado` is the main window's busy state: the guarded handlers of the pages hold it.
    ContenedorPaginas(EstadoPrincipal &principal, BusyState &ocupado, QWidget *parent)
        : QTabWidget(parent), m_principal(principal), m_ocupado(ocupado)
    {
    }

private:
    EstadoPrincipal &m_principal;
    BusyState &m_ocupado;
};
