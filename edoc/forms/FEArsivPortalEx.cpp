#include "edoc/forms/FEArsivPortalEx.h"

#include "common/web/PageDriver.h"
#include "common/web/WebBrowserTools.h"
#include "common/widgets/ToolsWindows.h"
#include "edoc/KurumFaturasi.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

const QString kDuzenlenenBelgeler = QStringLiteral("Düzenlenen Belgeler (5.000/30.000 TL)");

// The number column of the list's last data row: {"tablo": false} when the
// page has no list whose column 1 is headed "Belge Numarası".
const QString kSonNumaraBetigi = QStringLiteral(
    "(function () { var t = document.getElementsByTagName('table');"
    " for (var i = 0; i < t.length; i++) { var r = t[i].rows;"
    "  if (r.length > 0 && r[0].cells.length > 1 && r[0].cells[1].innerText.trim() === 'Belge Numarası') {"
    "   if (r.length < 2) return {tablo: true, numara: ''};"
    "   var c = r[r.length - 1].cells; return {tablo: true, numara: c.length > 1 ? c[1].innerText : ''}; } }"
    " return {tablo: false}; })();");

} // namespace

TFEArsivPortalEx::TFEArsivPortalEx(QWidget *aOwner) : TEArsivPortalTarayici(aOwner)
{
    setWindowTitle(QStringLiteral("Fatura Numarası Sorgulama"));
    // The browser works behind the panel, unseen, at the window's size.
    Web()->lower();
    FPanel = new QWidget(this);
    FPanel->setObjectName(QStringLiteral("pnlFaturaNo"));
    FPanel->setAutoFillBackground(true);
    auto *l = new QHBoxLayout(FPanel);
    FlblFaturaNo = new QLabel(QStringLiteral("Fatura No Bilgisi için GIB'e bağlanılıyor."), FPanel);
    FlblFaturaNo->setObjectName(QStringLiteral("lblFaturaNo"));
    FlblFaturaNo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FbtnKopyala = new QPushButton(QStringLiteral("Kopyala"), FPanel);
    FbtnKopyala->setObjectName(QStringLiteral("btnKopyala"));
    l->addWidget(FlblFaturaNo, 1);
    l->addWidget(FbtnKopyala);
    FPanel->raise();
    connect(FbtnKopyala, &QPushButton::clicked, this, [this] { Tools::CopyToMemory(FlblFaturaNo->text()); });
    resize(337, 41);
    FormResult()->SetValue(QStringLiteral("FaturaNo"), QString());
}

TFEArsivPortalEx::~TFEArsivPortalEx()
{
    if (FMesgul)
        Tools::SetCursorNormal();
}

QString TFEArsivPortalEx::NumaraAlinamadi()
{
    return QStringLiteral("Numara Alınamadı. Tekrar Deneyin");
}

void TFEArsivPortalEx::resizeEvent(QResizeEvent *aEvent)
{
    TEArsivPortalTarayici::resizeEvent(aEvent);
    Web()->setGeometry(rect());
    FPanel->setGeometry(rect());
}

void TFEArsivPortalEx::showEvent(QShowEvent *aEvent)
{
    TEArsivPortalTarayici::showEvent(aEvent);
    if (FShown)
        return;
    FShown = true;
    QString hata;
    if (!GirisSayfasinaGit(hata))
        FlblFaturaNo->setText(hata);
}

void TFEArsivPortalEx::closeEvent(QCloseEvent *aEvent)
{
    TEArsivPortalTarayici::closeEvent(aEvent);
    // The portal's log-out, when the page has it.
    if (aEvent->isAccepted())
        Web()->page()->runJavaScript(
            QStringLiteral("(function () { var e = document.getElementById('gen__1008'); if (e) e.click(); })();"));
}

void TFEArsivPortalEx::SayfaTamamlandi(const QUrl &aAdres)
{
    if (!aAdres.toString().contains(QLatin1String("index.jsp")) || FTaskStarted)
        return;
    FTaskStarted = true;
    if (!FMesgul) {
        FMesgul = true;
        Tools::SetCursorBusy();
    }
    TPageChain c;
    ListeAdimlari(c);
    NumaraAdimlari(c);
    Baslat(std::move(c));
}

void TFEArsivPortalEx::ListeAdimlari(TPageChain &aZincir)
{
    aZincir.WaitForElement(QStringLiteral("#gen__1006"))
        .Named(QStringLiteral("ana menü"))
        .Run(AnaMenuBetigi(1006))
        .WaitForText(kDuzenlenenBelgeler)
        .Named(QStringLiteral("düzenlenen belgeler menüsü"))
        .Run(BaglantiTiklaBetigi(kDuzenlenenBelgeler))
        // The list's start: 50 days back.
        .WaitForElement(QStringLiteral("#date-gen__1024"))
        .Named(QStringLiteral("belge listesi"));
    WebBrowserTools::SetElementValueByName(
        aZincir, QStringLiteral("date-gen__1024"),
        QDateTime::currentDateTime().addSecs(-1200 * 3600).date().toString(QStringLiteral("dd/MM/yyyy")));
    WebBrowserTools::ElementExistById(aZincir, QStringLiteral("gen__1026"), [this](bool aVar) {
        if (!aVar)
            FlblFaturaNo->setText(NumaraAlinamadi());
    });
    WebBrowserTools::ClickElementById(aZincir, QStringLiteral("gen__1026"));
}

void TFEArsivPortalEx::NumaraAdimlari(TPageChain &aZincir)
{
    aZincir.WaitForText(QStringLiteral("Belge Numarası"))
        .Named(QStringLiteral("belge listesi"))
        .Run(QStringLiteral("(function () { var e = document.querySelector('.csc-table-seek-last'); if (e) e.click(); })();"))
        .Run(kSonNumaraBetigi, [this](const QString &aCevap) {
            const QJsonObject o = QJsonDocument::fromJson(aCevap.toUtf8()).object();
            const QString son = o.value(QStringLiteral("numara")).toString().trimmed();
            if (!o.value(QStringLiteral("tablo")).toBool() || son.isEmpty()) {
                Sonuc(NumaraAlinamadi());
                return;
            }
            QString hata;
            const QString sonraki = KurumFaturasi::SonrakiPortalNumarasi(son, FSelectedYear, hata);
            FormResult()->SetValue(QStringLiteral("FaturaNo"), sonraki);
            Sonuc(sonraki.isEmpty() ? hata : sonraki);
        });
}

void TFEArsivPortalEx::Sonuc(const QString &aMetin)
{
    FlblFaturaNo->setText(aMetin);
    if (FMesgul) {
        FMesgul = false;
        Tools::SetCursorNormal();
    }
}

void TFEArsivPortalEx::ZincirHatasi(const QString &aMesaj)
{
    // The label is the window's only message; the cursor does not stay busy.
    Q_UNUSED(aMesaj)
    Sonuc(NumaraAlinamadi());
}
