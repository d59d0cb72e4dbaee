#include "common/web/ToolsCookies.h"

#include <QDateTime>
#include <QNetworkCookie>
#include <QObject>
#include <QUrl>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>

namespace {

bool domainMatches(const QString &cookieDomain, const QString &host)
{
    const QString domain = cookieDomain.toLower();
    if (!domain.startsWith(u'.'))
        return domain == host; // a host-only cookie
    const QString base = domain.mid(1);
    return host == base || host.endsWith(domain);
}

// A copy of the cookie store, kept current from its change notifications: the
// store itself can only be written and told about, not read.
class CookieWatcher : public QObject {
    Q_OBJECT
public:
    explicit CookieWatcher(QWebEngineCookieStore *store) : QObject(store)
    {
        connect(store, &QWebEngineCookieStore::cookieAdded, this, &CookieWatcher::added);
        connect(store, &QWebEngineCookieStore::cookieRemoved, this, &CookieWatcher::removed);
        // A persistent profile announces the cookies it reads from disk.
        store->loadAllCookies();
    }

    // The cookies sent to the address, in the order a browser sends them:
    // longer paths first, then the older ones.
    QList<QNetworkCookie> ForUrl(const QUrl &url) const
    {
        const QString host = url.host().toLower();
        const bool secure = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("wss");
        QString path = url.path();
        if (path.isEmpty())
            path = QStringLiteral("/");
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QList<const Entry *> hits;
        for (const Entry &e : m_entries) {
            const QNetworkCookie &c = e.Cookie;
            if (c.isSecure() && !secure)
                continue;
            if (c.expirationDate().isValid() && c.expirationDate() <= now)
                continue;
            if (!domainMatches(c.domain(), host) || !pathMatches(c.path(), path))
                continue;
            hits.append(&e);
        }
        std::stable_sort(hits.begin(), hits.end(), [](const Entry *a, const Entry *b) {
            const qsizetype la = a->Cookie.path().size(), lb = b->Cookie.path().size();
            return la != lb ? la > lb : a->Sequence < b->Sequence;
        });
        QList<QNetworkCookie> out;
        for (const Entry *e : hits)
            out.append(e->Cookie);
        return out;
    }

private:
    struct Entry {
        QNetworkCookie Cookie;
        quint64 Sequence = 0;
    };

    static bool pathMatches(const QString &cookiePath, const QString &path)
    {
        if (cookiePath.isEmpty() || cookiePath == path)
            return true;
        if (!path.startsWith(cookiePath))
            return false;
        return cookiePath.endsWith(u'/') || path.at(cookiePath.size()) == u'/';
    }

    void added(const QNetworkCookie &cookie)
    {
        auto it = std::find_if(m_entries.begin(), m_entries.end(),
                               [&](const Entry &e) { return e.Cookie.hasSameIdentifier(cookie); });
        if (it != m_entries.end())
            it->Cookie = cookie;
        else
            m_entries.append(Entry{cookie, ++m_sequence});
    }

    void removed(const QNetworkCookie &cookie)
    {
        m_entries.removeIf([&](const Entry &e) { return e.Cookie.hasSameIdentifier(cookie); });
    }

    QList<Entry> m_entries;
    quint64 m_sequence = 0;
};

QWebEngineCookieStore *storeOf(QWebEngineView *view)
{
    if (!view || !view->page() || !view->page()->profile())
        return nullptr;
    return view->page()->profile()->cookieStore();
}

CookieWatcher *watcherOfStore(QWebEngineCookieStore *store)
{
    if (!store)
        return nullptr;
    if (auto *watcher = store->findChild<CookieWatcher *>(QString(), Qt::FindDirectChildrenOnly))
        return watcher;
    return new CookieWatcher(store); // owned by the store
}

CookieWatcher *watcherOf(QWebEngineProfile *profile)
{
    return watcherOfStore(profile ? profile->cookieStore() : nullptr);
}

CookieWatcher *watcherOf(QWebEngineView *view)
{
    return watcherOfStore(storeOf(view));
}

QUrl webAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return {};
    return url;
}

QString pairText(const QNetworkCookie &c)
{
    const QString name = QString::fromUtf8(c.name());
    const QString value = QString::fromUtf8(c.value());
    return name.isEmpty() ? value : name + u'=' + value;
}

bool isSessionCookie(const QNetworkCookie &c)
{
    return c.name() == ".AspNetCore.Session" || c.name() == "ASP.NET_SessionId";
}

QString cookieText(const CookieWatcher *watcher, const QString &aUrl)
{
    const QUrl url = webAddress(aUrl);
    if (!watcher || url.isEmpty())
        return {};
    QStringList items;
    qsizetype session = -1;
    const QList<QNetworkCookie> cookies = watcher->ForUrl(url);
    for (const QNetworkCookie &c : cookies) {
        if (isSessionCookie(c))
            session = items.size();
        items.append(pairText(c) + u';');
    }
    // The portals find their session only when its cookie comes first.
    if (session > 0)
        items.move(session, 0);
    QString text;
    for (const QString &item : std::as_const(items))
        text += item + u' ';
    return text;
}

QString namedCookie(const CookieWatcher *watcher, const QString &aUrl, const QString &aCookieName)
{
    const QUrl url = webAddress(aUrl);
    if (!watcher || url.isEmpty())
        return {};
    const QByteArray name = aCookieName.toUtf8();
    const QList<QNetworkCookie> cookies = watcher->ForUrl(url);
    for (const QNetworkCookie &c : cookies) {
        if (c.name() == name)
            return pairText(c);
    }
    return {};
}

} // namespace

namespace Tools {

void WatchExplorerCookies(QWebEngineView *aWebBrowser)
{
    watcherOf(aWebBrowser);
}

void WatchExplorerCookies(QWebEngineProfile *aProfile)
{
    watcherOf(aProfile);
}

QString GetExplorerCookies(QWebEngineView *aWebBrowser, const QString &aUrl)
{
    return cookieText(watcherOf(aWebBrowser), aUrl);
}

QString GetExplorerCookies(QWebEngineProfile *aProfile, const QString &aUrl)
{
    return cookieText(watcherOf(aProfile), aUrl);
}

QString GetExplorercookies1(QWebEngineView *aWebBrowser, const QString &aUrl, const QString &aCookieName)
{
    return namedCookie(watcherOf(aWebBrowser), aUrl, aCookieName);
}

QString GetExplorercookies1(QWebEngineProfile *aProfile, const QString &aUrl, const QString &aCookieName)
{
    return namedCookie(watcherOf(aProfile), aUrl, aCookieName);
}

bool SetExplorerCookies(QWebEngineView *aWebBrowser, const QString &aUrl, const QString &aCookie)
{
    QWebEngineCookieStore *store = storeOf(aWebBrowser);
    const QUrl url = webAddress(aUrl);
    // One cookie only: a line break would smuggle in a second one.
    if (!store || url.isEmpty() || aCookie.contains(u'\n') || aCookie.contains(u'\r'))
        return false;
    const QList<QNetworkCookie> parsed = QNetworkCookie::parseCookies(aCookie.toUtf8());
    if (parsed.size() != 1 || parsed.first().name().isEmpty())
        return false;
    const QNetworkCookie cookie = parsed.first();
    // What the store would drop without a word is refused here, so that a
    // true answer means the store takes it: a domain the address is not in,
    // a secure cookie over plain http.
    if (!cookie.domain().isEmpty() && !domainMatches(cookie.domain(), url.host().toLower()))
        return false;
    if (cookie.isSecure() && url.scheme() != QLatin1String("https"))
        return false;
    watcherOfStore(store);
    store->setCookie(cookie, url);
    return true;
}

} // namespace Tools

#include "ToolsCookies.moc"
