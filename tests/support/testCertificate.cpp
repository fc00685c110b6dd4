/*
 * Makes a fresh key, builds a certificate around it, signs the certificate with that same key and
 * writes both as PEM files.
 */
#include "testCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <utility>

namespace fake {

// The file names are appended directly, so folder must end with a separator.
testCertificate::testCertificate(const std::string& folder)
    : certFile(folder + "game-cert.pem"), keyFile(folder + "game-key.pem") {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 7);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Subject and issuer are the same name, as self-signing requires.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // Clients that connect by address match the IP entry; CA:TRUE lets the certificate serve as
    // its own trust root.
    for (auto [nid, value] :
         {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        // X509_add_ext stores a copy, so the extension is freed here.
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // The signature covers all the fields and extensions above, so it has to come last.
    X509_sign(cert, key, EVP_sha256());
    if (FILE* out = std::fopen(certFile.c_str(), "w")) {
        PEM_write_X509(out, cert);
        std::fclose(out);
    }
    if (FILE* out = std::fopen(keyFile.c_str(), "w")) {
        // No cipher is given, so the key is written unencrypted and loads without a passphrase.
        PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(out);
    }
    X509_free(cert);
    EVP_PKEY_free(key);
}

}  // namespace fake
