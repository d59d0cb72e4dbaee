#pragma once

#include "common/BlockingHttp.h"

#include <memory>

namespace Tools {

// Blocking requests as BlockingHttp makes them, but through one kept thread
// and network manager, so that connections and TLS sessions are reused from
// call to call where the server allows it (a client that owns one channel for
// all its calls). Cookies a server sets are not kept: each call is sent as on
// a fresh manager. One request at a time; the caller waits.
class THttpSession {
public:
    THttpSession();
    ~THttpSession();
    THttpSession(const THttpSession &) = delete;
    THttpSession &operator=(const THttpSession &) = delete;

    THttpAnswer Request(const QNetworkRequest &aRequest, const QByteArray &aVerb, const QByteArray &aBody,
                        const THttpOptions &aOptions);

private:
    struct TPrivate;
    std::unique_ptr<TPrivate> d;
};

} // namespace Tools
