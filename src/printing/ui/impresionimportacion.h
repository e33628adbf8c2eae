#pragma once

#include "platform/ui/controlname.h"
#include "printing/geometriaboleto.h"
#include "printing/geometriareplica.h"
#include "printing/importacionabierta.h"
#include "printing/impresionporrango.h"

#include <QGroupBox>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>

class BusyState;
class EventPump;
class QRadioButton;

// What the import window shows and holds that its print part reads.
class FuenteImportacion
{
public:
    virtual ~FuenteImportacion() = default;
    virtual qint32 numeroColumnas() const = 0; // NºCC
    virtual qint32 numeroBoletos() const = 0;  // the slips the scroll bar runs through
    virtual QString rutaArimp() const = 0;     // "Arimp.tmp" in the work folder
    // The preview grid: the sign of match fila + 1 (0..13) in column columna (1..8), "" if none.
    virtual QString celda(int fila, int columna) const = 0;
    virtual QString nombreArchivo() const = 0;  // the imported file's name
    virtual QString plenoMostrado() const = 0;  // the shown slip's Pleno al 15, e.g. "1-M"
    virtual QString numeroMostrado() const = 0; // the shown slip's number and one blank
    virtual BusyState &ocupado() = 0;
};

// The import window's frame "Imprimir quinielas" and its print commands.
class ImpresionImportacion : public QGroupBox, public ImpresionPorRango, public ImportacionAbierta
{
    Q_OBJECT
public:
    explicit ImpresionImportacion(FuenteImportacion &fuente, QWidget *parent = nullptr);
    ~ImpresionImportacion() override;

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        // The frame itself, in the import window.
        static constexpr ControlName<ImpresionImportacion> marcoImprimir{"Frame1"};
        static constexpr ControlName<QRadioButton> opcionCara{"Option1"};
        static constexpr ControlName<QRadioButton> opcionCuartillas{"Option2"};
        static constexpr ControlName<QRadioButton> opcionFolios{"Option3"};
        static constexpr ControlName<QRadioButton> opcionDorso{"Option4"};
    };

    // The four print choices in the order above, for the import window, which shows its own
    // in their place and mirrors them.
    std::array<QRadioButton *, 4> opciones() const
    {
        return {opcionCara, opcionCuartillas, opcionFolios, opcionDorso};
    }

    // The sign grid of the paper chosen; for a replica also its calibration in twips.
    GeometriaBoleto geometria;
    CalibracionReplica calibracion{0, 0, 0, 0};
    // The offset down the sheet of the replica being printed (0 or DesplazamientoSegundaReplica).
    qint16 desplazamientoReplica = 0;

    void cargar();
    void descargar();

    // The import window's buttons run these (ImpresionImportar wires them).
    void imprimirUno();   // "Imprimir Un&o"
    void imprimirTodos(); // "Imprimir &Todos"
    // "&Ajustes de Impresión": the face window modal or the paper window modeless, both in
    // their adjust-only view. Returns the paper window when it opened one.
    class VentanaImprimirPapel *ajustesImpresion();

    // ImpresionPorRango
    int numeroBoletos() const override;
    void imprimirRango(int lim1, int lim2) override;
    // ImportacionAbierta
    void recibirGeometria(const GeometriaBoleto &geometria) override;
    void elegirDestinoReplica(DestinoReplica destino) override;

    bool dorso() const { return m_dorso; }
    // Whether a replica prints in the landscape layout (else the upright back layout).
    bool disposicionApaisada() const;

private:
    void ImprimirUnoBoletos();
    void ImprimirUnoPapel();
    void ImprimirTodosBoletos(qint32 Lim1, qint32 Lim2);
    void ImprimirTodosPapel(qint32 Lim1, qint32 Lim2);
    void elegir(QRadioButton *opcion);
    void elegirCara();
    void elegirCuartillas();
    void elegirFolios();
    void elegirDorso();
    void geometriaReplica(const char *destino);
    bool preguntarPapel();
    // Nothing while busy; otherwise the printer step, then cuerpo with errors shown in a box.
    void imprimirEnMarco(const std::function<void(EventPump &)> &cuerpo);

    QRadioButton *opcionCara = nullptr;
    QRadioButton *opcionCuartillas = nullptr;
    QRadioButton *opcionFolios = nullptr;
    QRadioButton *opcionDorso = nullptr;

    FuenteImportacion &m_fuente;
    qint16 m_avisado = 0;
    qint16 m_avisadoVertical = 0;
    bool m_dorso = true;
    bool m_registrada = false;
    QPointer<VentanaImprimirPapel> m_papel;
};
