/*
 * Signs and verifies messages with Ed25519 through OpenSSL's EVP interface. Key text goes through
 * one decoder that yields 32 raw bytes or an empty array, and callers take empty to mean a
 * malformed key. OpenSSL objects sit in unique_ptrs, so each early return frees them. Failures
 * come back as false or empty values.
 */
#include "signature.h"

#include <memory>
#include <openssl/evp.h>

namespace Signature {
namespace {

constexpr qsizetype kKeySize = 32;
constexpr qsizetype kSignatureSize = 64;

struct KeyFree
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct ContextFree
{
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;

QByteArray rawKey(const QByteArray &base64)
{
    const auto result =
        QByteArray::fromBase64Encoding(base64.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    // Valid base64 can hold any number of bytes, so the length is checked too: 44 characters
    // ending in one '=' decode to 11 * 3 - 1 = 32.
    return result && result.decoded.size() == kKeySize ? result.decoded : QByteArray();
}

const unsigned char *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

QByteArray base64Of(const EVP_PKEY *key, int (*get)(const EVP_PKEY *, unsigned char *, size_t *))
{
    QByteArray raw(kKeySize, Qt::Uninitialized);
    size_t size = kKeySize;
    // size goes in as the buffer's capacity and comes back as the bytes written.
    if (get(key, reinterpret_cast<unsigned char *>(raw.data()), &size) != 1 ||
        size != size_t(kKeySize))
        return {};
    return raw.toBase64();
}

} // namespace

bool verify(const QByteArray &publicKey, const QByteArray &message, const QByteArray &signature)
{
    const QByteArray raw = rawKey(publicKey);
    // The verify call below is given kSignatureSize, not the array's own size, so a shorter
    // signature would be read past its end.
    if (raw.isEmpty() || signature.size() != kSignatureSize)
        return false;
    Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes(raw), kKeySize));
    Context context(EVP_MD_CTX_new());
    // The digest stays null because Ed25519 does its own hashing; OpenSSL refuses one here.
    if (!key || !context ||
        EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // A failure can also be negative, which would convert to true without the comparison with 1.
    return EVP_DigestVerify(context.get(), bytes(signature), kSignatureSize, bytes(message),
                            size_t(message.size())) == 1;
}

bool isKey(const QByteArray &key)
{
    return !rawKey(key).isEmpty();
}

KeyPair generate()
{
    Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    if (!key)
        return {};
    return {base64Of(key.get(), EVP_PKEY_get_raw_private_key),
            base64Of(key.get(), EVP_PKEY_get_raw_public_key)};
}

QByteArray sign(const QByteArray &privateKey, const QByteArray &message)
{
    const QByteArray raw = rawKey(privateKey);
    if (raw.isEmpty())
        return {};
    Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, bytes(raw), kKeySize));
    Context context(EVP_MD_CTX_new());
    if (!key || !context ||
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return {};
    QByteArray signature(kSignatureSize, Qt::Uninitialized);
    size_t size = kSignatureSize;
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()), &size,
                       bytes(message), size_t(message.size())) != 1 ||
        size != size_t(kSignatureSize))
        return {};
    return signature;
}

} // namespace Signature
