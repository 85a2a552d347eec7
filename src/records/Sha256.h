#pragma once

#include <QByteArray>
#include <QByteArrayView>

struct evp_md_ctx_st;

namespace velmora {

// Every SHA-256 of the program (change journal, backups, print log, daily close), by OpenSSL's
// libcrypto: a backup hashes every byte of the folder twice (as it goes in, and as it is read
// back), and with the processor's SHA instructions libcrypto does it about ten times faster than
// Qt 6.4's own code, which set the backup's pace.
class Sha256 final
{
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;

    void addData(QByteArrayView bytes);
    // The 32 raw bytes; the hash starts again afterwards.
    QByteArray result();

private:
    evp_md_ctx_st *m_context;
};

} // namespace velmora
