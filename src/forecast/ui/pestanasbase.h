#pragma once

#include <QTabWidget>
#include <array>

class Grid;
class QLabel;
class QPushButton;

// SSTab1, the base forecast tab set: "Manualmente" with the two-team information panel,
// "Automáticamente" and "Quiniela Rápida".
class PestanasBase : public QTabWidget
{
    Q_OBJECT
public:
    static constexpr int PestanaRapida = 2;

    explicit PestanasBase(QWidget *parent = nullptr);

    Grid *MSFlexGrid9 = nullptr;  // league standings of the two teams
    Grid *MSFlexGrid10 = nullptr; // four-row comparison of the two teams
    Grid *MSFlexGrid12 = nullptr; // one team's league matches
    QPushButton *Command2 = nullptr;
    QPushButton *Command46 = nullptr;
    QPushButton *Command22 = nullptr; // help of "Automáticamente"
    // "Quiniela Rápida": the three quick combinations and their help buttons.
    std::array<QPushButton *, 3> Command3{};
    std::array<QPushButton *, 3> Command24{};

    // The start-up layout of the information panel's grids.
    void disponer();

    // The two-team information panel for the clicked match row; names are empty for a row
    // without teams.
    void Info(const QString &local, const QString &visitante);

signals:
    // Command3(indice) clicked: 0 basic, 1 very reduced, 2 by percentages.
    void rapidaPulsada(int indice);

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void crearPaginaRapida(QWidget *pagina);
};
