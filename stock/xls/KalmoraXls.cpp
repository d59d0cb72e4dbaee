// KalmoraXls <file>: the first sheet of an older binary workbook (.xls),
// read through libfreexl in a process of its own, so that a damaged file
// that misleads the library ends this short-lived process and never the
// program. Writes the rows to standard output as UTF-8 text (the format in
// stock/TabloOkuyucu.h); the exit code says why a file was not read.

#include "stock/XlsCikti.h"

#include <freexl.h>

#include <QFile>
#include <QString>

#include <cstdio>
#include <memory>

namespace {

struct XlsKapat {
    void operator()(const void *h) const { freexl_close(h); }
};

QByteArray hucre(const void *h, unsigned int r, unsigned short c)
{
    FreeXL_CellValue v;
    if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK)
        return {};
    switch (v.type) {
    case FREEXL_CELL_INT: return QByteArray::number(v.value.int_value);
    case FREEXL_CELL_DOUBLE: return QString::number(v.value.double_value, 'g', 15).toUtf8();
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: return v.value.text_value ? QByteArray(v.value.text_value) : QByteArray();
    default: return {};
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return XlsCikti::kKullanim;
    const void *h = nullptr;
    if (freexl_open(argv[1], &h) != FREEXL_OK) {
        if (h)
            freexl_close(h);
        return XlsCikti::kCalismaKitabiDegil;
    }
    std::unique_ptr<const void, XlsKapat> tutucu(h);
    unsigned int satirSayisi = 0;
    unsigned short sutunSayisi = 0;
    if (freexl_select_active_worksheet(h, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(h, &satirSayisi, &sutunSayisi) != FREEXL_OK)
        return XlsCikti::kSayfaOkunamadi;
    // A sheet of this format holds at most 65,536 rows of 256 columns.
    if (satirSayisi > XlsCikti::kEnCokSatir || sutunSayisi > XlsCikti::kEnCokSutun)
        return XlsCikti::kSayfaCokBuyuk;

    QByteArray satir;
    for (unsigned int r = 0; r < satirSayisi; ++r) {
        satir.clear();
        QList<QByteArray> hucreler;
        for (unsigned short c = 0; c < sutunSayisi; ++c)
            hucreler << hucre(h, r, c);
        // Empty cells at the end of a row are left out; the reader gives
        // empty texts for them all the same.
        while (!hucreler.isEmpty() && hucreler.last().isEmpty())
            hucreler.removeLast();
        XlsCikti::SatirYaz(hucreler, satir);
        if (std::fwrite(satir.constData(), 1, size_t(satir.size()), stdout) != size_t(satir.size()))
            return XlsCikti::kYazilamadi;
    }
    return std::fflush(stdout) == 0 ? XlsCikti::kTamam : XlsCikti::kYazilamadi;
}
