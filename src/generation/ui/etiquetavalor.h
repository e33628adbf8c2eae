#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// The sunken, right-aligned box in which the step panels show a count; geometry in twips.
QLabel *etiquetaValor(QWidget *padre, const QString &nombre, const QRect &twips);
