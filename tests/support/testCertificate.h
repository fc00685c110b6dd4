#pragma once
#include <string>

namespace fake {

/// A throwaway self-signed certificate for 127.0.0.1 (EC P-256, valid for an hour around now),
/// written as PEM files into folder, so a fake server can speak https:// for real. A client
/// trusts it with HttpClient::setCertificateFile(certFile).
struct testCertificate {
    std::string certFile;
    std::string keyFile;
    explicit testCertificate(const std::string& folder);
};

}  // namespace fake
