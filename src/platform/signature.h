#pragma once

#include <QByteArray>

// Detached Ed25519 signatures (OpenSSL). Keys travel as the base64 text of their 32 raw bytes:
// the public key is a setting of the program, the private key stays with whoever signs.
namespace Signature {

struct KeyPair
{
    QByteArray privateKey; // base64
    QByteArray publicKey;  // base64
};

// True only when `signature` (64 raw bytes) is `publicKey`'s signature of `message`. A malformed
// key or signature is simply not valid.
bool verify(const QByteArray &publicKey, const QByteArray &message, const QByteArray &signature);

// True when `key` is the base64 text of a key's 32 raw bytes (blanks around it aside).
bool isKey(const QByteArray &key);

// For the signing tool and the tests: a fresh key pair, and the 64-byte signature of `message`
// (empty when the key is malformed).
KeyPair generate();
QByteArray sign(const QByteArray &privateKey, const QByteArray &message);

} // namespace Signature
