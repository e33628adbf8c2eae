#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The program's own failure: carries the Spanish description shown to the
// user as "Error: " + description by the error boundary.
class Error : public std::exception
{
public:
    explicit Error(const QString &description)
        : m_description(description), m_utf8(description.toUtf8())
    {
    }

    const QString &description() const noexcept { return m_description; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_description;
    QByteArray m_utf8;
};
