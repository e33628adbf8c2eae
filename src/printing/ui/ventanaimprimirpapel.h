#pragma once

#include "fuenteboletos.h"
#include "marcoimpresion.h"
#include "printing/geometriareplica.h"
#include "replicaboleto.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// Form53, "Corvanta [Imprimir en papel blanco]": prints the played columns as slip replicas the
// program draws itself, one or two a sheet on plain paper or one on the back of official slips
// fed upright or landscape, and keeps the replica's calibration: the distances a and b between
// its alignment marks and the margins in millimetres. Shown without waiting.
//
// Adjust-only ("&Aceptar") also chooses the import window's print target.
class VentanaImprimirPapel : public MarcoImpresion
{
    Q_OBJECT
public:
    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles : MarcoImpresion::Controles
    {
        static constexpr ControlName<VentanaImprimirPapel> ventana{"Form53"};
        static constexpr ControlName<QGroupBox> marcoPorHoja{"Frame1"};
        static constexpr ControlName<QRadioButton> opcionUnaPorHoja{"Option1"};
        static constexpr ControlName<QRadioButton> opcionDosPorHoja{"Option2"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command12"};
        static constexpr ControlName<QLabel> etiquetaMedidas{"Label13"};
        // textosDistancias: Text1_0 .. Text1_1.
        static constexpr ControlName<QLineEdit> textoMargenIzq{"Text2"};
        static constexpr ControlName<QLineEdit> textoMargenSup{"Text3"};
        static constexpr ControlName<QCheckBox> casillaDorso{"Check1"};
        static constexpr ControlName<QRadioButton> opcionDorsoVertical{"Option3"};
        static constexpr ControlName<QRadioButton> opcionDorsoApaisado{"Option4"};
    };

    explicit VentanaImprimirPapel(FuenteBoletos fuente, QWidget *parent = nullptr);
    ~VentanaImprimirPapel() override;

    // Prints the slips Lim1 to Lim2 of the set played at this moment, after asking once since
    // the window opened for the paper or the slips to be fed.
    void ImprimirTodos(qint32 Lim1, qint32 Lim2) override;
    // The played set's slips at this moment; the preview's scroll bar follows.
    int numeroBoletos() const override;

    // The stored calibration in twips (DH, DV, MgIzq, MgSup) and the layout the options choose.
    const CalibracionReplica &calibracion() const { return m_calibracion; }
    DisposicionReplica disposicion() const;
    // origenX, origenY, pasoX, pasoY of the stored calibration in the layout chosen. Throws Error.
    GeometriaBoleto geometria() const;
    bool dorso() const { return m_dorso; }
    qint16 desplazamiento() const { return m_desplazamiento; }

    // Ticks or clears "Imp.dorso boletos": the import window sets back printing in its
    // adjust-only view.
    void fijarDorso(bool dorso);

protected:
    void showEvent(QShowEvent *event) override;
    void vistaCambiada() override;
    // Closing unloads: the insert-paper question comes again at the next opening.
    void done(int resultado) override;

private:
    void crearPanelAjuste();
    void cargarAjuste();

    void elegirDorso();
    void elegirUnaPorHoja();
    void elegirDosPorHoja();

    // Boxes a and b filled, the margins filled and the geometry of both layouts within range;
    // otherwise the message and false.
    bool cajasValidas() override;
    void guardarAjuste() override;
    void restaurarCajas() override;
    void imprimirPrueba() override;
    void guardarParaImprimir() override;
    void entregarAjuste(ImportacionAbierta &importacion) override;
    void ponerCajas(qint32 a, qint32 b, qint32 margenIzq, qint32 margenSup);
    void elegirPorHoja();
    // The outline as ImpBaseQ draws it now: frame and notice only on plain paper outside the
    // test print.
    ContornoReplica contorno() const;

    CalibracionReplica m_calibracion;
    bool m_dorso = false;
    bool m_enPrueba = false;
    bool m_mostrada = false;
    qint16 m_desplazamiento = 0;
    qint16 m_avisado = 0;

    QGroupBox *marcoPorHoja = nullptr;
    QRadioButton *opcionUnaPorHoja = nullptr;
    QRadioButton *opcionDosPorHoja = nullptr;
    QPushButton *botonAyuda = nullptr;
    QCheckBox *casillaDorso = nullptr;

    // On the calibration panel, letraPrimera names a and letraSegunda b on the drawing.
    std::array<QLineEdit *, 2> textosDistancias{}; // a, b
    QLineEdit *textoMargenIzq = nullptr;
    QLineEdit *textoMargenSup = nullptr;
    QRadioButton *opcionDorsoVertical = nullptr;
    QRadioButton *opcionDorsoApaisado = nullptr;
    QLabel *etiquetaMedidas = nullptr;
};
