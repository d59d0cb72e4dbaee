#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// The maker's news file "news.db" (a saved tree stream) and the addresses
// that news and announcements carry.
namespace News {

// The stored file: the program folder + "news.db".
QString NewsFileName();

// Longer than the 12-byte mark and beginning with it (U+2045 "V" "T" ? " " U+2046,
// UTF-16 little-endian; the version character and the blank are not checked).
bool IsNewsStream(const QByteArray &aData);

// A received answer: when it is a news stream whose digest differs from the
// stored file's (or there is none), it replaces the file whole and true is
// returned (the caller clears the user's news flag). Anything else leaves
// the file as it was; false. Raises Exception when the file cannot be written.
bool StoreReceivedNews(const QByteArray &aData, const QString &aFileName = NewsFileName());

// The news service's request: aBaseAddress + "/news/getnews.aspx?Action=List&SerialNo=…".
QUrl NewsRequestUrl(const QString &aBaseAddress, const QString &aMusteriNo, const QString &aProgramVersion, bool aUsePos);

// Only http and https addresses with a host are opened from news and
// announcements; anything else (file:, javascript:, a program path) is not.
bool IsOpenableLink(const QString &aAddress);

} // namespace News
