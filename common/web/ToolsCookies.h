#pragma once

#include <QString>

class QWebEngineProfile;
class QWebEngineView;

// The cookies of the embedded browser's profile, for the HTTP requests that
// portal screens make with the browser's session.
namespace Tools {

// Starts following the cookies of the view's profile. The web engine tells
// about a cookie only when it is set or removed, so a portal screen calls this
// when it creates its view, before the first page loads; the functions below
// (and every page driver, PageDriver.h) call it too.
void WatchExplorerCookies(QWebEngineView *aWebBrowser);
// The same for a profile shared by several screens (see PortalProfili.h).
void WatchExplorerCookies(QWebEngineProfile *aProfile);

// Every cookie the address would be sent, HTTP-only ones included, as one
// header text "name=value; " … with the session cookie (".AspNetCore.Session"
// or "ASP.NET_SessionId") first; empty when there is none.
QString GetExplorerCookies(QWebEngineView *aWebBrowser, const QString &aUrl);
// The same for the cookies of a profile (the one a view of another screen shows its pages on).
QString GetExplorerCookies(QWebEngineProfile *aProfile, const QString &aUrl);

// "name=value" of the cookie of that name the address would be sent; empty when none.
QString GetExplorercookies1(QWebEngineView *aWebBrowser, const QString &aUrl, const QString &aCookieName);
QString GetExplorercookies1(QWebEngineProfile *aProfile, const QString &aUrl, const QString &aCookieName);

// Hands one cookie text ("name=value; path=…; expires=…") for the address to
// the view's cookie store (an expiry in the past removes the cookie) without
// waiting: the store takes it in a moment, and GetExplorerCookies shows it once
// the store has told. False, and nothing stored, for an invalid address or
// text, a domain the address is not in, or a secure cookie over plain http.
bool SetExplorerCookies(QWebEngineView *aWebBrowser, const QString &aUrl, const QString &aCookie);

} // namespace Tools
