/*
 * Wraps one libcrypto digest context: the constructor starts it, any number of addData calls feed
 * it, and result() closes the hash and starts the next.
 */
#include "records/Sha256.h"

#include <openssl/evp.h>

namespace velmora {

Sha256::Sha256() : m_context(EVP_MD_CTX_new())
{
    EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr);
}

Sha256::~Sha256()
{
    EVP_MD_CTX_free(m_context);
}

void Sha256::addData(QByteArrayView bytes)
{
    EVP_DigestUpdate(m_context, bytes.data(), size_t(bytes.size()));
}

QByteArray Sha256::result()
{
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context, reinterpret_cast<unsigned char *>(digest.data()), &length);
    EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr);
    // The buffer has room for libcrypto's largest digest; SHA-256 fills 32 bytes of it.
    digest.truncate(int(length));
    return digest;
}

} // namespace velmora
