// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <utility>

namespace tovrik {

// An error the player is told about: its kind names what went wrong, the message
// is the German text shown, the code address is where it was raised.
class AppError : public std::exception {
public:
    AppError(QString kind, QString message, const void *codeAddress)
        : m_kind(std::move(kind)), m_message(std::move(message)),
          m_utf8(m_message.toUtf8()), m_codeAddress(codeAddress)
    {
    }

    const QString &kind() const { return m_kind; }
    const QString &message() const { return m_message; }
    const void *codeAddress() const { return m_codeAddress; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_kind;
    QString m_message;
    QByteArray m_utf8;
    const void *m_codeAddress;
};

#define TOVRIK_ERROR_KIND(Name)                                                        \
    class Name final : public AppError {                                               \
    public:                                                                            \
        Name(QString message, const void *codeAddress)                                 \
            : AppError(QStringLiteral(#Name), std::move(message), codeAddress) {}       \
    };

TOVRIK_ERROR_KIND(EFOpenError)      // the difficulty file cannot be opened
TOVRIK_ERROR_KIND(EStringListError) // the difficulty file holds no line
TOVRIK_ERROR_KIND(EConvertError)    // its first line is not an integer
TOVRIK_ERROR_KIND(ERangeError)      // its value is no usable reveal delay
TOVRIK_ERROR_KIND(EFCreateError)    // the difficulty file cannot be written
TOVRIK_ERROR_KIND(ELaunchError)     // the next instance could not be started

#undef TOVRIK_ERROR_KIND

// GCC and clang, the compilers the game is built with on both systems.
#define TOVRIK_NOINLINE __attribute__((noinline))
#define TOVRIK_RETURN_ADDRESS() __builtin_return_address(0)

// Throws an error of kind E that records the address of the code that raised it.
template <class E>
[[noreturn]] TOVRIK_NOINLINE void raise(QString message)
{
    throw E(std::move(message), TOVRIK_RETURN_ADDRESS());
}

} // namespace tovrik
