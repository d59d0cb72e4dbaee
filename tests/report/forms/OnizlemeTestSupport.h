#pragma once

#include "report/forms/FRaporOnizleme.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/ui/UiTestSupport.h"

#include <QAction>
#include <QTimer>

#include <memory>

namespace kalmora::test {

// Records like TRecordingInteraction and answers every save dialog with Dosya.
class TDosyaSecen : public TRecordingInteraction {
public:
    using TRecordingInteraction::TRecordingInteraction;
    QString Dosya;
    bool ChooseSaveFile(const QString &, const QString &, const QString &, const QString &, QString &aFile) override
    {
        aFile = Dosya;
        return !Dosya.isEmpty();
    }
};

// Once a preview window shows (a modal run started after this call): its
// "Pdf Dosyasına Kaydet", then "Kapat". A preview without pages leaves the
// messages it gave in aFailure.
inline void onizlemeyiPdfKaydet(QObject *aContext, std::shared_ptr<TInteractionRecord> aRecord, QString &aFailure)
{
    auto kaydet = std::make_shared<std::function<void()>>();
    *kaydet = [aContext, aRecord, &aFailure, kaydet] {
        TFRaporOnizleme *form = acikPencere<TFRaporOnizleme>();
        if (!form) {
            QTimer::singleShot(10, aContext, *kaydet);
            return;
        }
        if (form->Report().Pages.empty())
            aFailure = aRecord->Texts(QStringLiteral("message")).join(u'\n');
        else
            form->findChild<QAction *>(QStringLiteral("btnPdf"))->trigger();
        form->findChild<QAction *>(QStringLiteral("btnKapat"))->trigger();
    };
    QTimer::singleShot(0, aContext, *kaydet);
}

} // namespace kalmora::test
