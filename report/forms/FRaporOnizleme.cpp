/*
 * Shows a prepared report one page at a time and lets the user zoom, search, print, export, mail,
 * share or redesign it. Execute fills the form, then either prints it directly or shows it, and
 * the first show loads the design. LoadDesign is the hub: it reads the stored XML, has Job gather
 * the form's settings, and leaves the prepared pages in FReport, which painting, searching,
 * printing and exporting read. Data sets and names must therefore be set before it runs. FPage,
 * FZoom and FFound describe the view, and FFound belongs to page FPage alone. Saving goes back
 * through StoreDesign, which uses the row version that LoadDesign remembered.
 */
#include "report/forms/FRaporOnizleme.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "data/SharingAppsService.h"
#include "data/SharingItemsService.h"
#include "data/PaylasimTools.h"
#include "report/RaporMail.h"
#include "db/RaporTasarimService.h"
#include "report/ReportExport.h"
#include "report/forms/FRaporTasarimci.h"
#include "ui/FormResult.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The one printer hook shared by all preview forms. As a function-local static it is constructed
// on first use, so SetYaziciHazirla may be called at any point; while it is empty, Bas looks the
// printer up itself.
TFRaporOnizleme::TYaziciHazirla &yaziciHazirla()
{
    static TFRaporOnizleme::TYaziciHazirla hazirla;
    return hazirla;
}

void uyari(const QString &aText)
{
    Tools::MessageDialog(QStringLiteral("Uyarı"), aText);
}

// A user's command: what it raises is told through the interaction (EAbort silently).
void calistir(const std::function<void()> &aAction)
{
    // Handlers are tried from top to bottom, so the silent EAbort one has to stay ahead of the
    // broader ones. Catching here also keeps these exceptions from travelling through Qt's event
    // loop, which does not support that.
    try {
        aAction();
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
    } catch (const std::exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
    }
}

} // namespace

// The current page at the window's zoom, the found text marked.
class TRaporSayfasi : public QWidget {
public:
    explicit TRaporSayfasi(TFRaporOnizleme *aForm) : QWidget(aForm), FForm(aForm) {}
    // Pixels per millimetre at the current zoom. At 96 dpi and zoom 1.0 this is 96 / 25.4, about
    // 3.78; at zoom 2.0 it is about 7.56.
    double DotsPerMm() const { return FForm->FZoom * logicalDpiX() / 25.4; }
    void Boyutla()
    {
        // Must run after each change of page, zoom or report, because the scroll area takes its
        // range from this widget's size. FPage has to be a valid index whenever there are pages.
        const auto &pages = FForm->FReport.Pages;
        if (pages.empty()) {
            resize(10, 10);
            return;
        }
        const TPreparedPage &p = pages[std::size_t(FForm->FPage)];
        // The int conversion cuts the fraction, so one pixel is added to keep the page's edge
        // inside the widget: 210 mm at 3.78 dots gives 793.7, cut to 793, plus 1 is 794.
        resize(int(p.Width * DotsPerMm()) + 1, int(p.Height * DotsPerMm()) + 1);
        // A resize to the same size causes no repaint, so moving between pages of equal size needs
        // this explicit update.
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (FForm->FReport.Pages.empty())
            return;
        p.setRenderHint(QPainter::Antialiasing);
        ReportExport::PaintPage(p, FForm->FReport, FForm->FPage, DotsPerMm());
        // The rectangle is kept in page millimetres and scaled here with the same factor as the
        // page, so the mark stays on its text at any zoom.
        if (FForm->FFound) {
            const double d = DotsPerMm();
            const QRectF r = *FForm->FFound;
            p.setPen(QPen(QColor(220, 0, 0), 2));
            p.drawRect(QRectF(r.x() * d, r.y() * d, r.width() * d, r.height() * d));
        }
    }

private:
    // Not owned. The form is stored because the scroll area takes over as this widget's parent, so
    // parentWidget() would not lead straight back to it.
    TFRaporOnizleme *FForm;
};

TFRaporOnizleme::TFRaporOnizleme(QWidget *aOwner) : TFRepoForm(aOwner)
{
    setObjectName(QStringLiteral("FRaporOnizleme"));
    setWindowTitle(QStringLiteral("Önizleme"));
    resize(1000, 760);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(QStringLiteral("Ön İzleme"), this);
    bar->setObjectName(QStringLiteral("BarManager"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(bar);
    // Adds a toolbar command whose member function runs inside calistir. The slot pointer is
    // captured by value, since the connection outlives this constructor.
    auto action = [this, bar](const QString &aName, const QString &aCaption, void (TFRaporOnizleme::*aSlot)()) {
        QAction *a = bar->addAction(aCaption);
        a->setObjectName(aName);
        connect(a, &QAction::triggered, this, [this, aSlot] { calistir([this, aSlot] { (this->*aSlot)(); }); });
        return a;
    };
    auto *kaydet = new QToolButton(bar);
    kaydet->setObjectName(QStringLiteral("btnFarkliKaydet"));
    kaydet->setText(QStringLiteral("Farklı Kaydet"));
    kaydet->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(kaydet);
    auto menuItem = [this, menu](const QString &aName, const QString &aCaption, void (TFRaporOnizleme::*aSlot)()) {
        QAction *a = menu->addAction(aCaption);
        a->setObjectName(aName);
        connect(a, &QAction::triggered, this, [this, aSlot] { calistir([this, aSlot] { (this->*aSlot)(); }); });
    };
    menuItem(QStringLiteral("btnExcel"), QStringLiteral("Excel Dosyasına Kaydet"), &TFRaporOnizleme::ExcelKaydet);
    menuItem(QStringLiteral("btnText"), QStringLiteral("Text Dosyasına Kaydet"), &TFRaporOnizleme::TextKaydet);
    menuItem(QStringLiteral("btnPdf"), QStringLiteral("Pdf Dosyasına Kaydet"), &TFRaporOnizleme::PdfKaydet);
    menuItem(QStringLiteral("btnMail"), QStringLiteral("Mail İle Gönder"), &TFRaporOnizleme::MailGonder);
    kaydet->setMenu(menu);
    bar->addWidget(kaydet);
    FWhatsapp = action(QStringLiteral("btnWhatsapp"), QStringLiteral("Whatsapp ile Paylaş"), &TFRaporOnizleme::WhatsappPaylas);
    // Stays hidden until showEvent has checked both the caller's wish and the sharing service.
    FWhatsapp->setVisible(false);
    action(QStringLiteral("btnYazdir"), QStringLiteral("Yazdır"), &TFRaporOnizleme::Yazdir);
    action(QStringLiteral("btnTasarim"), QStringLiteral("Tasarım"), &TFRaporOnizleme::TasarimAc);
    action(QStringLiteral("btnTasarimiSakla"), QStringLiteral("Tasarımı Dosyaya Sakla"), &TFRaporOnizleme::TasarimiDosyayaSakla);
    action(QStringLiteral("btnTasarimiSil"), QStringLiteral("Tasarımı Sil"), &TFRaporOnizleme::TasarimiSil);
    action(QStringLiteral("btnVarsayilan"), QStringLiteral("Varsayılan Tasarımı Geri Yükle"),
           &TFRaporOnizleme::VarsayilanTasarimiGeriYukle);
    QAction *kapat = bar->addAction(QStringLiteral("Kapat"));
    kapat->setObjectName(QStringLiteral("btnKapat"));
    connect(kapat, &QAction::triggered, this, [this] { SetModalResult(FormResultCode::Closed); });

    // Page navigation, zoom and search.
    auto *nav = new QHBoxLayout;
    layout->addLayout(nav);
    // The target page is passed as a function, so it is worked out at the click and not when the
    // button is built. It may fall outside the report: ShowPage clamps it.
    auto navButton = [this, nav](const QString &aName, const QString &aText, std::function<int()> aPage) {
        auto *b = new QToolButton(this);
        b->setObjectName(aName);
        b->setText(aText);
        connect(b, &QToolButton::clicked, this, [this, aPage] { ShowPage(aPage()); });
        nav->addWidget(b);
    };
    navButton(QStringLiteral("btnIlkSayfa"), QStringLiteral("|<"), [] { return 0; });
    navButton(QStringLiteral("btnOncekiSayfa"), QStringLiteral("<"), [this] { return FPage - 1; });
    FSayfaBilgisi = new QLabel(this);
    FSayfaBilgisi->setObjectName(QStringLiteral("lblSayfa"));
    nav->addWidget(FSayfaBilgisi);
    navButton(QStringLiteral("btnSonrakiSayfa"), QStringLiteral(">"), [this] { return FPage + 1; });
    // With no pages this yields -1, which does no harm because ShowPage returns before using it.
    navButton(QStringLiteral("btnSonSayfa"), QStringLiteral(">|"), [this] { return int(FReport.Pages.size()) - 1; });
    FZoomKutusu = new QComboBox(this);
    FZoomKutusu->setObjectName(QStringLiteral("cbYakinlastir"));
    // The factor travels as item data, so the caption is never parsed: 75 is shown as "%75" and
    // stored as 0.75. Dividing by 100.0 avoids integer division.
    for (int z : {50, 75, 100, 125, 150, 200})
        FZoomKutusu->addItem(QStringLiteral("%%1").arg(z), z / 100.0);
    // Index 2 is the 100 entry. It is selected before the signal is connected, because SetZoom
    // uses FSayfa, which is created further down.
    FZoomKutusu->setCurrentIndex(2);
    connect(FZoomKutusu, &QComboBox::currentIndexChanged, this,
            [this] { SetZoom(FZoomKutusu->currentData().toDouble()); });
    nav->addWidget(FZoomKutusu);
    nav->addStretch();
    FAranan = new QLineEdit(this);
    FAranan->setObjectName(QStringLiteral("edtBul"));
    FAranan->setPlaceholderText(QStringLiteral("Bul"));
    nav->addWidget(FAranan);
    auto *bul = new QToolButton(this);
    bul->setObjectName(QStringLiteral("btnBul"));
    bul->setText(QStringLiteral("Bul"));
    // Shared by the button and the Enter key. Repeating it with the same text moves on to the next
    // hit, as Find continues from FFound.
    auto ara = [this] {
        if (!Find(FAranan->text()))
            uyari(QStringLiteral("\"%1\" bulunamadı.").arg(FAranan->text()));
    };
    connect(bul, &QToolButton::clicked, this, ara);
    connect(FAranan, &QLineEdit::returnPressed, this, ara);
    nav->addWidget(bul);

    FScroll = new QScrollArea(this);
    FScroll->setObjectName(QStringLiteral("Preview"));
    FScroll->setAlignment(Qt::AlignHCenter);
    FScroll->setBackgroundRole(QPalette::Dark);
    FSayfa = new TRaporSayfasi(this);
    // The scroll area becomes the owner of the page widget; FSayfa remains as a plain pointer for
    // the form's use.
    FScroll->setWidget(FSayfa);
    layout->addWidget(FScroll, 1);
    SayfaBilgisi();
}

TFRaporOnizleme::~TFRaporOnizleme() = default;

void TFRaporOnizleme::SetYaziciHazirla(TYaziciHazirla aHazirla)
{
    // Replaces the hook for the whole process, not for a single form. An empty function brings
    // back the normal printer lookup.
    yaziciHazirla() = std::move(aHazirla);
}

void TFRaporOnizleme::SetDatasetsPointer(quintptr aPointer)
{
    // Zero means no data sets were handed over, and those already set are kept.
    if (!aPointer)
        return;
    // The number must be the address of a living QList<TRaporVeriSeti>; the cast cannot check
    // this. The data sets' own names then serve as the user names.
    const auto &sets = *reinterpret_cast<const QList<TRaporVeriSeti> *>(aPointer);
    QStringList names;
    for (const TRaporVeriSeti &s : sets)
        names << s.Adi;
    SetReportDatasets(sets, names);
}

void TFRaporOnizleme::SetReportDatasets(const QList<TRaporVeriSeti> &aDatasets, const QStringList &aUserNames)
{
    FDatasets = aDatasets;
    FUserNames = aUserNames;
}

void TFRaporOnizleme::Execute(QWidget *aOwner, const QString &aRaporBolumAdi, const QString &aRaporTasarimAdi,
                              const QList<TRaporVeriSeti> &aDatasets, const QStringList &aDatasetUserNames,
                              const QVariantList &aPropNamesAndValues, const QStringList *aHiddenFieldsList,
                              const QStringList *aVisibleFieldsList, const QString &aRaporBaslik,
                              const TVariables *aVariables, bool aWhatsappButtonVisible)
{
    // The list alternates name and value, so entries must be added in pairs. The caller's list is
    // copied first and the section and design names go at its end.
    QVariantList pairs = aPropNamesAndValues;
    pairs << QStringLiteral("RaporBolumAdi") << aRaporBolumAdi << QStringLiteral("RaporTasarimAdi") << aRaporTasarimAdi;
    std::unique_ptr<TFRaporOnizleme> form = CreateAndSetupForm<TFRaporOnizleme>(aOwner, pairs);
    form->SetReportDatasets(aDatasets, aDatasetUserNames);
    // A null pointer means "not given" and leaves the form's own value, whereas a pointer to an
    // empty list does assign an empty list.
    if (aHiddenFieldsList)
        form->FHiddenFieldsList = *aHiddenFieldsList;
    if (aVisibleFieldsList)
        form->FVisibleFieldsList = *aVisibleFieldsList;
    if (aVariables)
        form->FVariables = *aVariables;
    form->FRaporBaslik = aRaporBaslik;
    form->FWhatsappButtonVisible = aWhatsappButtonVisible;
    // The form is never shown here and is destroyed on return. No calistir surrounds the call, so
    // a missing design or printer reaches the caller as an exception.
    if (form->FPrintWithoutShow) {
        form->DogrudanYazdir();
        return;
    }
    // Style 0 opens a modal window and any other value uses fskNone. The choice is read before the
    // form is moved away on the next line.
    const TFormShowKind kind = form->FFormStyle == 0 ? fskModal : fskNone;
    TFRepoForm::Execute(std::move(form), kind);
}

TReportJob TFRaporOnizleme::Job() const
{
    // Built afresh from the fields at each load, so a design reloaded after a save is prepared
    // with the form's current settings.
    TReportJob job;
    job.RaporBolumAdi = FRaporBolumAdi;
    job.RaporTasarimAdi = FRaporTasarimAdi;
    job.SetNilToDetailData = FSetNilToDetailData;
    job.RaporBaslangicTarih = FRaporBaslangicTarih;
    job.RaporBitisTarih = FRaporBitisTarih;
    job.RaporBaslik = FRaporBaslik;
    job.HiddenFieldsList = FHiddenFieldsList;
    job.VisibleFieldsList = FVisibleFieldsList;
    job.Variables = FVariables;
    job.SetReportDatasets(FDatasets, FUserNames);
    return job;
}

bool TFRaporOnizleme::LoadDesign(const QString &aTasarimAdi)
{
    // Stays empty when no such design exists, which keeps that case apart from a design with empty
    // XML. Text and version are copied out so that nothing from the service is used after its
    // block ends.
    std::optional<QByteArray> xml;
    int version = 0;
    {
        TRaporTasarimService service;
        if (TRaporTasarim *t = service.GetByAdi(FRaporBolumAdi, aTasarimAdi)) {
            // Another workstation may have saved it since this manager read it.
            service.Refresh(t);
            xml = t->Tasarim();
            version = t->RowVersion();
        }
    }
    // A failed lookup returns before any field changes, so an earlier report, page and design text
    // remain in place.
    if (!xml)
        return false;
    // Text and version are set together, since StoreDesign later compares the version belonging to
    // this text. Both are set before the job runs: if preparing throws, the form already holds the
    // new text while FReport is still the earlier one.
    FTasarimXml = *xml;
    FRowVersion = version;
    TReportJob job = Job();
    job.LoadDesign(*xml);
    FReport = job.Prepare();
    FPage = 0;
    // The old hit refers to pages that have just been replaced, so it must go before the page is
    // repainted.
    FFound.reset();
    if (FSayfa)
        FSayfa->Boyutla();
    SayfaBilgisi();
    return true;
}

void TFRaporOnizleme::TasarimAc()
{
    auto designer = std::make_unique<TFRaporTasarimci>(nullptr);
    if (!FTasarimXml.isEmpty()) {
        designer->SetDesign(TReportDesign::FromXml(FTasarimXml));
    } else {
        // Nothing loaded under this name: a new design, read as new when saved.
        FRowVersion = 0;
        designer->SetDesign(TFRaporTasarimci::YeniTasarim());
    }
    designer->SetDatasets(FDatasets);
    // Each save in the designer comes back to this form. The false that StoreDesign returns tells
    // the designer that nothing was stored.
    designer->OnSave = [this](const QByteArray &aXml, bool aSaveAs) { return StoreDesign(aXml, aSaveAs); };
    TFRepoForm::Execute(std::move(designer), fskModal);
    // Runs whether or not anything was saved. After a save under a new name, StoreDesign has
    // already switched FRaporTasarimAdi, so the new design is the one loaded.
    if (LoadDesign(FRaporTasarimAdi))
        ShowPage(0);
}

bool TFRaporOnizleme::StoreDesign(const QByteArray &aXml, bool aSaveAs)
{
    QString name = FRaporTasarimAdi;
    // The name is asked for on "save as", when the form is set to ask, or when there is none yet.
    // The current name is the proposal, and cancelling stores nothing.
    if (aSaveAs || FAskForRaporTasarimAdi || name.trimmed().isEmpty()) {
        if (!Tools::InputDialog(QStringLiteral("Rapor Tasarım"), QStringLiteral("Tasarım Adı"), name))
            return false;
    }
    name = name.trimmed();
    if (name.isEmpty()) {
        uyari(QStringLiteral("Tasarım Adı Boş Olamaz!"));
        return false;
    }
    TRaporTasarimService service;
    // "Liste" and "LİSTE" would be two designs that look like one in the picker.
    if (TRaporTasarim *other = service.GetByAdiHarfFarkli(FRaporBolumAdi, name)) {
        uyari(QStringLiteral("Bu bölümde \"%1\" adlı bir tasarım zaten var! Başka bir ad veriniz.").arg(other->Adi()));
        return false;
    }
    // The design read here is checked against the stored one; saving over
    // another existing name replaces it.
    const int expected = name == FRaporTasarimAdi ? FRowVersion : -1;
    // The returned version is kept so that a second save from the still open designer compares
    // with the row just written. If the call throws, name, text and version stay as they were.
    FRowVersion = service.SetRaporTasarim(FRaporBolumAdi, name, aXml, expected);
    FRaporTasarimAdi = name;
    FTasarimXml = aXml;
    return true;
}

void TFRaporOnizleme::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    // A window can receive several show events, for example when it is hidden and shown again. The
    // flag keeps the load or direct print to the first one.
    if (FShown)
        return;
    FShown = true;
    if (FWhatsappButtonVisible) {
        // The service works on the manager by reference, so the manager is declared first and
        // destroyed last.
        const auto manager = CreateServiceObjectManager(true);
        TSharingAppsService apps(*manager);
        FWhatsapp->setVisible(apps.isWhatsappSharingUsable());
    }
    if (FPrintWithoutShow) {
        // Opened through the window registry with a direct print.
        QTimer::singleShot(0, this, [this] {
            // calistir reports a failed print and returns normally, so the close on the next line
            // happens in that case too.
            calistir([this] { DogrudanYazdir(); });
            SetModalResult(FormResultCode::Closed);
        });
        return;
    }
    calistir([this] { Goster(); });
}

void TFRaporOnizleme::Goster()
{
    // Three outcomes: a loaded design is shown, an empty design name leads on to the designer, and
    // a name that cannot be found only gets a message.
    if (LoadDesign(FRaporTasarimAdi))
        return;
    if (FRaporTasarimAdi.isEmpty()) {
        uyari(QStringLiteral("Tasarım Yapılmamış! Öncelikle Bir Tasarım Yapınız!"));
        // After the window is up, not inside its show.
        QTimer::singleShot(0, this, [this] { calistir([this] { TasarimAc(); }); });
    } else {
        uyari(QStringLiteral("Tasarım Yüklenemedi!"));
    }
}

// Used by Execute without a window and by showEvent with one. It loads the design itself, since in
// the first case no show event has done so.
void TFRaporOnizleme::DogrudanYazdir()
{
    // A missing design used to print nothing and say nothing.
    if (!LoadDesign(FRaporTasarimAdi))
        throw Exception(QStringLiteral("Yazdırılacak rapor tasarımı bulunamadı.\nBölüm: %1\nTasarım: %2")
                            .arg(FRaporBolumAdi, FRaporTasarimAdi));
    Bas(false);
}

void TFRaporOnizleme::Yazdir()
{
    Bas(true);
}

// Prints the pages of FReport. aDialog only asks for the print dialog; a printer fixed by
// FUsePrinter takes precedence over it.
void TFRaporOnizleme::Bas(bool aDialog)
{
    if (FReport.Pages.empty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Full page mode with zero margins puts the origin at the paper's corner, which is where the
    // report's millimetre positions start.
    printer.setFullPage(true);
    printer.setDocName(FRaporBolumAdi + u'.' + FRaporTasarimAdi);
    const TPreparedPage &first = FReport.Pages.front();
    printer.setPageSize(QPageSize(QSizeF(first.Width, first.Height), QPageSize::Millimeter));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // Yazdir with FUsePrinter set goes to the named printer without a dialog. A direct print
    // without it passes an empty name, which stands for the default printer.
    if (FUsePrinter || !aDialog) {
        // The named printer, or the default one of a direct print.
        const QString name = FUsePrinter ? FPrinterName : QString();
        // An installed hook replaces the lookup entirely and answers in the same way: true when
        // the printer is ready. Otherwise the lambda is called on the spot and sets the name only
        // for a printer that exists.
        const bool found = yaziciHazirla() ? yaziciHazirla()(name, printer) : [&] {
            const QPrinterInfo info = name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
            if (info.isNull())
                return false;
            printer.setPrinterName(info.printerName());
            return true;
        }();
        if (!found)
            throw Exception(name.isEmpty() ? QStringLiteral("Varsayılan yazıcı bulunamadı. Yazıcı ayarlarını kontrol ediniz.")
                                           : QStringLiteral("\"%1\" yazıcısı bulunamadı. Yazıcı ayarlarını kontrol ediniz.").arg(name));
    } else {
        QPrintDialog dialog(&printer, this);
        dialog.setMinMax(1, int(FReport.Pages.size()));
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    // QPrinter counts pages from 1 and uses 0 for "no range". Of five pages, a choice of 2 to 3
    // becomes indexes 1 to 2, and no choice becomes 0 to 4.
    int from = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    int to = printer.toPage() > 0 ? printer.toPage() - 1 : int(FReport.Pages.size()) - 1;
    to = std::min(to, int(FReport.Pages.size()) - 1);
    QPainter painter;
    for (int i = from; i <= to; ++i) {
        const TPreparedPage &page = FReport.Pages[std::size_t(i)];
        // Pages may differ in size. The size has to be set before begin or newPage, because it
        // applies to the sheet started next.
        printer.setPageSize(QPageSize(QSizeF(page.Width, page.Height), QPageSize::Millimeter));
        // begin already opens the first sheet, so newPage is called only between pages; calling it
        // for the first one too would put out a blank sheet.
        if (i == from) {
            if (!painter.begin(&printer))
                throw Exception(QStringLiteral("Yazıcı açılamadı: %1").arg(printer.printerName()));
        } else {
            printer.newPage();
        }
        // The same painting as on screen, at the printer's scale: 1200 dpi gives 1200 / 25.4,
        // about 47.2 dots per millimetre.
        ReportExport::PaintPage(painter, FReport, i, printer.resolution() / 25.4);
    }
    painter.end();
}

void TFRaporOnizleme::ShowPage(int aPage)
{
    if (FReport.Pages.empty())
        return;
    // Out of range requests end at the nearest page, so "next" on the last page stays there. The
    // empty report was ruled out above, as the upper bound would be -1.
    const int page = std::clamp(aPage, 0, int(FReport.Pages.size()) - 1);
    // The mark is dropped only when the page really changes; showing the same page again keeps it
    // and thus the point where Find continues.
    if (page != FPage)
        FFound.reset();
    FPage = page;
    FSayfa->Boyutla();
    SayfaBilgisi();
}

void TFRaporOnizleme::SetZoom(double aZoom)
{
    // Limits the factor to between 0.1 and 8, so the page size can become neither zero nor huge.
    FZoom = std::clamp(aZoom, 0.1, 8.0);
    FSayfa->Boyutla();
}

void TFRaporOnizleme::SayfaBilgisi()
{
    // Pages count from 0 inside and from 1 for the user: FPage 0 of 3 reads "Sayfa 1 / 3", and an
    // empty report reads "Sayfa 0 / 0".
    FSayfaBilgisi->setText(QStringLiteral("Sayfa %1 / %2").arg(FReport.Pages.empty() ? 0 : FPage + 1).arg(FReport.Pages.size()));
}

bool TFRaporOnizleme::Find(const QString &aText)
{
    if (aText.trimmed().isEmpty() || FReport.Pages.empty())
        return false;
    // From the item after the one found last, on to the end and round again.
    const int pages = int(FReport.Pages.size());
    // The bound is inclusive so that the current page is visited twice: with 3 pages and FPage 1
    // the order is 1, 2, 0, 1. The last visit covers the items skipped at first, so a sole hit is
    // found again.
    for (int n = 0; n <= pages; ++n) {
        const int p = (FPage + n) % pages;
        const auto &items = FReport.Pages[std::size_t(p)].Items;
        for (const TDisplayItem &i : items) {
            // Lines are joined with a space, so a phrase that wraps inside one item is still
            // found. Text spread over two items is not matched.
            if (i.Type != TDisplayItem::Kind::Text || !i.Lines.join(u' ').contains(aText, Qt::CaseInsensitive))
                continue;
            // Compares positions by row first, then from left to right. After a hit at x 20, y 50
            // (500020), an item at x 80 in that row (500080) qualifies, while the hit itself is
            // skipped. This ordering holds for x below 10000.
            if (n == 0 && FFound && i.Rect.y() * 10000 + i.Rect.x() <= FFound->y() * 10000 + FFound->x())
                continue;
            // Must come before FFound is set, because ShowPage clears the mark when it changes the
            // page.
            ShowPage(p);
            FFound = i.Rect;
            FScroll->ensureVisible(int(i.Rect.x() * FSayfa->DotsPerMm()), int(i.Rect.y() * FSayfa->DotsPerMm()));
            FSayfa->update();
            return true;
        }
    }
    return false;
}

void TFRaporOnizleme::HandleFormKey(int &aKey)
{
    // The base class sees the key first and may change it. Keys handled here are set to 0, so the
    // caller can tell that they were used up.
    TFRepoForm::HandleFormKey(aKey);
    switch (aKey) {
    case Qt::Key_PageDown:
        ShowPage(FPage + 1);
        aKey = 0;
        break;
    case Qt::Key_PageUp:
        ShowPage(FPage - 1);
        aKey = 0;
        break;
    case Qt::Key_Escape:
        aKey = 0;
        SetModalResult(FormResultCode::Closed);
        break;
    default:
        break;
    }
}

// --- exports ---------------------------------------------------------------------------

QString TFRaporOnizleme::KayitDosyasi(const QString &aTitle, const QString &aFilter, const QString &aExt)
{
    // Proposes a file in the current directory named after the design, or after the section if the
    // design has no name. An empty result means the user cancelled, and callers must then stop.
    QString file = QDir::current().filePath(FRaporTasarimAdi.isEmpty() ? FRaporBolumAdi : FRaporTasarimAdi) + u'.' + aExt;
    if (!Tools::SaveFileDialog(aTitle, QDir::currentPath(), aFilter, aExt, file) || file.isEmpty())
        return QString();
    return file;
}

namespace {

// A file written: the user is told where it went.
void KaydedildiBildir(const QString &aFile)
{
    TNotification n;
    n.Title = QStringLiteral("Dosya kaydedildi");
    n.Text = QDir::toNativeSeparators(aFile);
    n.Rgb = TNotification::SuccessRgb;
    Tools::Interaction().Notify(n);
}

} // namespace

void TFRaporOnizleme::ExcelKaydet()
{
    const QString file = KayitDosyasi(QStringLiteral("Excel Dosyasına Kaydet"), QStringLiteral("Excel Dosyası|*.xlsx"), QStringLiteral("xlsx"));
    if (file.isEmpty())
        return;
    // If the export throws, the notice below is skipped and the calistir around the command
    // reports the error.
    ReportExport::Xlsx(FReport, file);
    KaydedildiBildir(file);
}

void TFRaporOnizleme::TextKaydet()
{
    const QString file = KayitDosyasi(QStringLiteral("Text Dosyasına Kaydet"), QStringLiteral("Metin Dosyası|*.txt"), QStringLiteral("txt"));
    if (file.isEmpty())
        return;
    ReportExport::TextFile(FReport, file);
    KaydedildiBildir(file);
}

void TFRaporOnizleme::PdfKaydet()
{
    const QString file = KayitDosyasi(QStringLiteral("Pdf Dosyasına Kaydet"), QStringLiteral("PDF Dosyası|*.pdf"), QStringLiteral("pdf"));
    if (file.isEmpty())
        return;
    ReportExport::Pdf(FReport, file, FRaporBaslik);
    KaydedildiBildir(file);
}

void TFRaporOnizleme::MailGonder()
{
    if (FReport.Pages.empty())
        return;
    QString alici;
    if (!Tools::InputDialog(QStringLiteral("Mail İle Gönder"), QStringLiteral("Alıcının E-Posta Adresi"), alici)
        || alici.trimmed().isEmpty())
        return;
    // The first name available is used, in the order title, design, section. With no title and a
    // design called "Liste", the attachment becomes "Liste.pdf".
    const QString ad = FRaporBaslik.isEmpty() ? (FRaporTasarimAdi.isEmpty() ? FRaporBolumAdi : FRaporTasarimAdi) : FRaporBaslik;
    // The PDF is built in memory, so no file is left behind. The confirmation below appears only
    // if sending did not throw.
    RaporMail::Gonder(TRaporMailAyarlari::ProgramAyarlarindan(), alici.trimmed(), ad, ad,
                      ad + QStringLiteral(".pdf"), ReportExport::PdfBytes(FReport, ad));
    Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Mail gönderildi."));
}

void TFRaporOnizleme::WhatsappPaylas()
{
    if (FPhoneNumber.trimmed().isEmpty()) {
        uyari(QStringLiteral("GSM Numarası hatalı. Kontrol edip yeniden deneyin"));
        return;
    }
    // Falls back to the section name. Only the file name part is passed on below, so "a/b.pdf" is
    // shared as "b.pdf".
    const QString ad = FWhatsappFileName.isEmpty() ? FRaporBolumAdi + QStringLiteral(".pdf") : FWhatsappFileName;
    const auto manager = CreateServiceObjectManager(true);
    TSharingItemsService service(*manager);
    // Refused while the sharing program gives no fresh sign of life.
    PaylasimTools::ShareReport(service, TAppManager::GetInstance().DataPath(), QFileInfo(ad).fileName(), ReportExport::PdfBytes(FReport),
                               FPhoneNumber.trimmed());
    // Loading again prepares the report afresh and returns the view to the first page with no
    // mark.
    LoadDesign(FRaporTasarimAdi);
}

// --- the stored design -----------------------------------------------------------------

void TFRaporOnizleme::TasarimiDosyayaSakla()
{
    QString file = QDir::current().filePath(FRaporTasarimAdi + QStringLiteral(".xml"));
    if (!Tools::SaveFileDialog(QStringLiteral("Rapor Tasarımı Sakla"), QDir::currentPath(),
                               QStringLiteral("Tasarım Dosyası|*.xml"), QStringLiteral("xml"), file)
        || file.isEmpty())
        return;
    // The text comes from the store and not from FTasarimXml, so the file holds what is saved
    // there now. Nothing is written if the design is not found.
    std::optional<QByteArray> xml;
    {
        TRaporTasarimService service;
        xml = service.GetByAdiAsStream(FRaporBolumAdi, FRaporTasarimAdi);
    }
    if (!xml)
        return;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves an existing file as it was.
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(*xml) != xml->size() || !f.commit())
        throw Exception(QStringLiteral("Tasarım dosyası yazılamadı: %1\n%2").arg(QDir::toNativeSeparators(file), f.errorString()));
}

void TFRaporOnizleme::TasarimiSil()
{
    TRaporTasarimService service;
    const QList<TRaporTasarim *> all = service.GetAllByAdi(FRaporBolumAdi);
    if (all.isEmpty())
        return;
    TRaporTasarim *current = service.GetByAdi(FRaporBolumAdi, FRaporTasarimAdi);
    if (!current)
        return;
    // The service refuses a shipped default and a section's last design.
    service.DeleteValidate(current);
    // Asked only after validation has passed, so the user never confirms a deletion that the
    // service then refuses. Both calls use the same service, which must live until the deletion is
    // done.
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   u'[' + current->Adi() + QStringLiteral("] Silinecektir! Onalıyormusunuz?"), mbNo))
        return;
    service.Delete(current);
    // The design on display no longer exists, so the window closes with it.
    SetModalResult(FormResultCode::Closed);
}

void TFRaporOnizleme::VarsayilanTasarimiGeriYukle()
{
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), QStringLiteral("Varsayılan Tasarı Geri Yüklenecek! Onaylıyormusunuz?"), mbNo))
        return;
    // Declining here skips only the backup, while declining the first question ends the command.
    // If writing the backup throws, the restore below is not reached and the stored design stays.
    if (Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                  QStringLiteral("Tasarım Geri Yüklenmeden Önce Yedeğini Almak İster Misiniz? \n"
                                                 "Aksi Halde Yapılan Değişiklikler Kaybolacaktır."),
                                  mbNo))
        TasarimiDosyayaSakla();
    // The restoring function is installed from outside. If none is set, or it returns false, the
    // command ends without a message and the current view stays.
    const TVarsayilanTasarim &yazici = *VarsayilanTasarimYazici;
    if (!yazici || !yazici(FRaporBolumAdi, FRaporTasarimAdi))
        return;
    uyari(QStringLiteral("Varsayılan Tasarım Geri Yüklendi!"));
    LoadDesign(FRaporTasarimAdi);
}
