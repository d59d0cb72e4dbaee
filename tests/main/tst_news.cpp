// The news file kept by digest, the news request's address and the links
// that news and announcements may open.

#include "main/News.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/NewsStream.h"
#include "tests/harness/TestCertificate.h"

#include "common/ApplicationExceptions.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QThread>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A news stream of one item, with the given version character in its mark.
QByteArray newsStream(const QString &aAciklama, char16_t aVersion = u'\x05')
{
    using namespace kalmora::test;
    // The head of a news file is 16 bytes: a 12-byte mark, then the item count as a 32-bit number.
    // Putting another mark over bytes 0 to 11 leaves the count and the item as they were. Date,
    // link and image index are fixed here, so two texts of equal length give streams of equal
    // size, which newsIsComparedByDigestNotSize relies on.
    QByteArray data = newsFile({newsNode(aAciklama, QStringLiteral("18.12.2026 08:00"), QString(), 0)});
    return data.replace(0, 12, newsMark(aVersion));
}
QByteArray readAll(const QString &aFile)
{
    // A file that can't be opened reads as an empty array, the same as an empty file. The callers
    // compare with content that isn't empty, so a missing file fails their check.
    QFile f(aFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// A small picture as the news service sends it.
QByteArray png()
{
    QImage image(4, 4, QImage::Format_RGB32);
    // A QImage made from a size and format starts with undefined pixels. Filling it gives the same
    // bytes on each call, and newsImages compares the stored file with a second call of png().
    image.fill(Qt::red);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}
// FetchNewsImage on a worker thread, as the window runs it.
QString fetchOnWorker(const QUrl &aUrl, const QString &aFile)
{
    QString error;
    // The lambda holds error, aUrl and aFile by reference, so wait() has to return before this
    // function does. It also makes the worker's write to error visible here, and the QThread has
    // finished by the time unique_ptr deletes it.
    std::unique_ptr<QThread> t(QThread::create([&] { error = News::FetchNewsImage(aUrl, aFile); }));
    t->start();
    t->wait();
    return error;
}
} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds. Tests
// that write files do so in a temporary folder of their own, so none depends on what another left
// behind or on the order they run in.
class TestNews : public QObject {
    Q_OBJECT
private slots:
    void onlyANewsStreamIsStored_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("stored");
        QTest::newRow("news") << newsStream(QStringLiteral("haber")) << true;
        // The version character in the mark is not fixed: a stream with 4 there is stored just
        // like one with 5.
        QTest::newRow("other version character") << newsStream(QStringLiteral("haber"), u'\x04') << true;
        QTest::newRow("mark only") << kalmora::test::newsMark() << false;
        // Cut short, the mark still there: it would not read afterwards.
        const QByteArray whole = newsStream(QStringLiteral("haber"));
        // The count still says one item and the item's chunk still gives its full size, but five
        // bytes of it are gone.
        QTest::newRow("cut inside the item") << whole.left(whole.size() - 5) << false;
        // A chunk begins with its kind and its size, four bytes each. Here the 16-byte head is
        // followed by the kind alone.
        QTest::newRow("cut inside the first chunk's kind") << whole.left(16) + kalmora::test::le32(1) << false;
        // Cut where a chunk ends: every chunk reads, only the count tells.
        QTest::newRow("cut after the count") << whole.left(16) << false;
        using kalmora::test::newsNode;
        const QByteArray two = kalmora::test::newsFile({newsNode(QStringLiteral("bir"), QStringLiteral("t"), QString(), 0),
                                                        newsNode(QStringLiteral("iki"), QStringLiteral("t"), QString(), 0)});
        // 16 bytes of head plus the size of the first node, built again from the same values, is
        // the exact place where the second node begins. The cut therefore leaves one whole item
        // under a count of 2.
        const qsizetype firstEnd = 16 + newsNode(QStringLiteral("bir"), QStringLiteral("t"), QString(), 0).size();
        QTest::newRow("cut after a whole item") << two.left(firstEnd) << false;
        QByteArray more = two;
        // The count sits at offset 12. Lowering it from 2 to 1 leaves a whole second item behind
        // the last one counted, and such a file is refused too.
        more.replace(12, 4, kalmora::test::le32(1));
        QTest::newRow("more items than counted") << more << false;
        QByteArray negative = two;
        // Two items follow, so the size of the number is right and its sign alone is wrong.
        negative.replace(12, 4, kalmora::test::le32(-2));
        QTest::newRow("negative count") << negative << false;
        QTest::newRow("two items") << two << true;
        // A count of 0 with nothing behind it is a complete file, whereas the count of 1 with
        // nothing behind it in "cut after the count" is a cut one.
        QTest::newRow("no news, whole") << kalmora::test::newsFile({}) << true;
        QTest::newRow("error page") << QByteArray("<html><body>500 Internal Server Error</body></html>") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QByteArray broken = newsStream(QStringLiteral("haber"));
        // Byte 10 still belongs to the 12-byte mark, so this stream differs from a good one in its
        // mark alone.
        broken[10] = 'x';
        QTest::newRow("last mark character wrong") << broken << false;
    }
    void onlyANewsStreamIsStored()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, stored);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("news.db"));
        QCOMPARE(News::StoreReceivedNews(data, file), stored);
        // The folder is new, so the file can come only from the call above. The returned flag and
        // the file on disk have to agree: a refused stream must not leave even an empty file.
        QCOMPARE(QFile::exists(file), stored);
    }

    void newsIsComparedByDigestNotSize()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("news.db"));
        // The two texts differ in their last letter only, which keeps both streams the same
        // length.
        const QByteArray first = newsStream(QStringLiteral("Kampanya A"));
        QVERIFY(News::StoreReceivedNews(first, file));
        // The same file again: nothing new, the user's flag stays.
        QVERIFY(!News::StoreReceivedNews(first, file));
        // Another file of the very same size is new news.
        const QByteArray second = newsStream(QStringLiteral("Kampanya B"));
        // This guards the test itself. With different sizes, a comparison by size would pass the
        // next check as well.
        QCOMPARE(second.size(), first.size());
        QVERIFY(News::StoreReceivedNews(second, file));
        QCOMPARE(readAll(file), second);
        // An unusable answer leaves the stored file alone, also one that
        // carries the mark but was cut short: the stored news still reads.
        QVERIFY(!News::StoreReceivedNews("<html>hata</html>", file));
        // One missing byte is enough for a refusal, and so is the bare head in the next line,
        // whose count of 1 has no item behind it.
        QVERIFY(!News::StoreReceivedNews(second.left(second.size() - 1), file));
        QVERIFY(!News::StoreReceivedNews(second.left(16), file));
        QCOMPARE(readAll(file), second);
        QCOMPARE(News::ReadNewsFile(file).size(), size_t(1));
    }

    void aNewsTreeIsRead()
    {
        using namespace kalmora::test;
        // A description whose length counts bytes after its zero end.
        const QByteArray padded = newsChunk(
            1, newsChunk(3, newsText(QStringLiteral("Güncelleme"), 5) + newsText(QStringLiteral("01.02.2026 09:30")) +
                                newsText(QString()) + le32(21)));
        // A node is a chunk of kind 1 around a chunk of kind 3, which holds description, date,
        // link and image index in that order. A child node lies inside its parent's chunk.
        const QByteArray data =
            newsFile({newsNode(QStringLiteral("İlaç fiyatları değişti"), QStringLiteral("18.12.2026 08:00"),
                               QStringLiteral("https://www.example.com/fiyat"), 4,
                               {newsNode(QStringLiteral("Ayrıntı ğüşıöç"), QStringLiteral("18.12.2026 08:05"),
                                         QStringLiteral("http://www.example.com/a"), 0)}),
                      padded});
        const std::vector<News::TNewsItem> items = News::ReadNewsStream(data);
        // Two, not three: the nested node counts as a child of the first item and not as an item
        // of its own.
        QCOMPARE(items.size(), size_t(2));
        QCOMPARE(items[0].Aciklama, QStringLiteral("İlaç fiyatları değişti"));
        QCOMPARE(items[0].TarihSaat, QStringLiteral("18.12.2026 08:00"));
        QCOMPARE(items[0].Link, QStringLiteral("https://www.example.com/fiyat"));
        QCOMPARE(items[0].ImageIndex, 4);
        QCOMPARE(items[0].Children.size(), size_t(1));
        QCOMPARE(items[0].Children[0].Aciklama, QStringLiteral("Ayrıntı ğüşıöç"));
        QCOMPARE(items[0].Children[0].Link, QStringLiteral("http://www.example.com/a"));
        QCOMPARE(items[1].Aciklama, QStringLiteral("Güncelleme"));
        // The date follows the padded description, so it reads correctly only if the reader moved
        // on by the full counted length and not just to the zero end.
        QCOMPARE(items[1].TarihSaat, QStringLiteral("01.02.2026 09:30"));
        QCOMPARE(items[1].ImageIndex, 21);
        QVERIFY(items[1].Children.empty());
    }

    void aDamagedNewsFileRaises_data()
    {
        using namespace kalmora::test;
        QTest::addColumn<QByteArray>("data");
        const QByteArray good = newsFile({newsNode(QStringLiteral("Haber"), QStringLiteral("t"), QStringLiteral("l"), 1)});
        QTest::newRow("cut inside a node") << good.left(good.size() - 3);
        // The count needs four bytes and two are there.
        QTest::newRow("cut inside the count") << newsMark() + QByteArray(2, '\0');
        // The chunk claims 1000 bytes and 8 follow.
        QTest::newRow("node longer than the file") << newsFile({le32(1) + le32(1000) + QByteArray(8, '\0')});
        // A chunk's head is 8 bytes long, so a reader that simply added -8 to its position would
        // land on the same head again and never finish.
        QTest::newRow("negative chunk size") << newsFile({le32(1) + le32(-8) + QByteArray(8, '\0')});
        // The outer sizes are right here. It is the text inside that claims 50 bytes where 4 are
        // left.
        QTest::newRow("text longer than its chunk")
            << newsFile({newsChunk(1, newsChunk(3, le32(50) + QByteArray("kisa")))});
        QTest::newRow("negative text length")
            << newsFile({newsChunk(1, newsChunk(3, le32(-1) + QByteArray(16, '\0')))});
        // The chunk ends after its third text, just where the four bytes of the image index should
        // begin.
        QTest::newRow("image index missing")
            << newsFile({newsChunk(1, newsChunk(3, newsText("a") + newsText("b") + newsText("c")))});
        QByteArray deep = newsNode(QStringLiteral("dip"), {}, {}, 0);
        // Ten thousand nodes, each wrapped in the next. Every size is correct, so depth is the one
        // thing to refuse: a reader that calls itself for each level would need that many stack
        // frames.
        for (int i = 0; i < 10000; ++i)
            deep = newsChunk(1, deep);
        QTest::newRow("nodes nested without end") << newsFile({deep});
        QTest::newRow("not a news stream") << QByteArray("<html>hata</html>");
    }
    void aDamagedNewsFileRaises()
    {
        QFETCH(QByteArray, data);
        // StoreReceivedNews answers false for bad data, but reading raises. An error of a type not
        // derived from Exception would fail the row.
        QVERIFY_THROWS_EXCEPTION(Exception, News::ReadNewsStream(data));
    }

    void noNewsFileGivesNoItems()
    {
        QTemporaryDir dir;
        // A missing file means there is no news yet, so the result is an empty list and not an
        // error.
        QVERIFY(News::ReadNewsFile(dir.filePath(QStringLiteral("news.db"))).empty());
    }

    void requestAddress()
    {
        // The blank and the & in the serial number have to be escaped as %20 and %26, since a bare
        // & would begin a new parameter. The version loses its dots and gets a P in front: 3.1.22
        // becomes P3122.
        const QUrl url = News::NewsRequestUrl(QStringLiteral("https://haber.example.com"), QStringLiteral("12 34&5"),
                                              QStringLiteral("3.1.22"), true);
        QCOMPARE(url.toString(QUrl::FullyEncoded),
                 QStringLiteral("https://haber.example.com/news/getnews.aspx?Action=List&SerialNo=12%2034%265"
                                "&Version=P3122&Eczane=True&IsIEGM=1&Pos=0&StokAf=0"));
        // The last argument decides Pos: true gave 0 above, false gives -1.
        QVERIFY(News::NewsRequestUrl(QStringLiteral("https://h.example.com"), {}, {}, false)
                    .query()
                    .contains(QStringLiteral("Pos=-1")));
    }

    // A line's picture over https is kept in its file; a plain address, an
    // answer over the bound (announced 5 GB, or streamed past it), a failed
    // answer or one that is no picture stores nothing and says why.
    void newsImages_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("https");
        // An empty error means that the picture has to be stored. Otherwise the text must occur in
        // the message returned.
        QTest::addColumn<QString>("error");
        QTest::newRow("picture") << "/news/images/3.png" << true << QString();
        QTest::newRow("plain http") << "/news/images/3.png" << false << QStringLiteral("https değil");
        QTest::newRow("5 GB announced") << "/buyuk/5gb" << true << QStringLiteral("çok büyük");
        QTest::newRow("streamed past the bound") << "/buyuk/akis" << true << QStringLiteral("çok büyük");
        QTest::newRow("not found") << "/yok.png" << true << QStringLiteral("HTTP 404");
        QTest::newRow("no picture") << "/metin" << true << QStringLiteral("Haber resmi okunamadı.");
    }
    void newsImages()
    {
        QFETCH(QString, path);
        QFETCH(bool, https);
        QFETCH(QString, error);
        using kalmora::test::CannedServer;
        using kalmora::test::ServerThread;
        // The server speaks TLS when it is given the certificate and plain http when it is not, so
        // the "plain http" row asks for a picture that really is there.
        auto serverThread = https ? std::make_unique<ServerThread>(kalmora::test::TestCertificate::processWide().serverTls)
                                  : std::make_unique<ServerThread>();
        ServerThread &server = *serverThread;
        server.server().setAnswer(QStringLiteral("/news/images/3.png"), {200, png()});
        CannedServer::Answer big{200, "x"};
        // Five times 1024³, which doesn't fit in 32 bits: cut down to them it would read as
        // 1073741824, a fifth of the size. The body is a single byte, so the refusal has to come
        // from the announced length.
        big.announcedLength = 5368709120LL;
        server.server().setAnswer(QStringLiteral("/buyuk/5gb"), big);
        CannedServer::Answer stream{200, QByteArray(64 * 1024, 'x')};
        // Three MiB in all from a block of 64 KiB, which puts the bound for a picture below 3 MiB.
        stream.streamBytes = 3 * 1024 * 1024;
        server.server().setAnswer(QStringLiteral("/buyuk/akis"), stream);
        server.server().setAnswer(QStringLiteral("/yok.png"), {404, "yok"});
        server.server().setAnswer(QStringLiteral("/metin"), {200, "bu bir resim değil"});
        QTemporaryDir dir;
        // Nothing here creates the NewsImages folder, so the fetch has to make it before it can
        // store the file.
        const QString file = dir.filePath(QStringLiteral("NewsImages/3.png"));
        const QString got = fetchOnWorker(QUrl(server.server().url(path)), file);
        if (error.isEmpty()) {
            QVERIFY2(got.isEmpty(), qPrintable(got));
            // The stored bytes equal those sent, so the picture is checked but not encoded anew.
            QCOMPARE(readAll(file), png());
        } else {
            QVERIFY2(got.contains(error), qPrintable(got));
            QVERIFY(!QFile::exists(file));
        }
    }
    void newsImageAddresses()
    {
        // The base address ends in a slash here, and the result must not have two in a row.
        QCOMPARE(News::NewsImageUrl(QStringLiteral("https://haber.example.com/"), 21),
                 QUrl(QStringLiteral("https://haber.example.com/news/images/21.png")));
        QVERIFY(News::NewsImageFileName(4).endsWith(QStringLiteral("NewsImages/4.png")));
    }

    void onlyWebLinksOpen_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://www.example.com/haber?id=3" << true;
        QTest::newRow("http") << "http://www.example.com/" << true;
        // Schemes are compared without regard to case.
        QTest::newRow("upper case scheme") << "HTTPS://www.example.com/" << true;
        QTest::newRow("blanks around") << "  https://www.example.com/  " << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("program path") << "/usr/bin/xterm" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("smb share") << "smb://sunucu/paylasim/kur.exe" << false;
        // The scheme is a permitted one, but three slashes leave the host empty, and an address
        // without a host is refused.
        QTest::newRow("no host") << "http:///yol" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyWebLinksOpen()
    {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        QCOMPARE(News::IsOpenableLink(address), opens);
    }
};

// A guiless main starts a QCoreApplication, so the test runs without a display. The class is
// declared in this .cpp file, which is why the .moc file is included after it.
QTEST_GUILESS_MAIN(TestNews)
#include "tst_news.moc"
