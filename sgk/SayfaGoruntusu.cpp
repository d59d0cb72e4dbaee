#include "sgk/SayfaGoruntusu.h"

#include "common/ApplicationExceptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

TSayfaOgesi OgeOku(const QJsonObject &o)
{
    TSayfaOgesi e;
    e.Etiket = o.value(QLatin1String("t")).toString();
    e.Id = o.value(QLatin1String("i")).toString();
    e.Name = o.value(QLatin1String("n")).toString();
    e.Type = o.value(QLatin1String("y")).toString();
    e.Value = o.value(QLatin1String("v")).toString();
    e.ClassName = o.value(QLatin1String("c")).toString();
    e.InnerText = o.value(QLatin1String("x")).toString();
    e.InnerHtml = o.value(QLatin1String("h")).toString();
    e.Checked = o.value(QLatin1String("k")).toBool();
    e.SelectedIndex = o.value(QLatin1String("s")).toInt(-1);
    e.SecilenMetin = o.value(QLatin1String("o")).toString();
    return e;
}

QStringList Metinler(const QJsonArray &a)
{
    QStringList r;
    r.reserve(a.size());
    for (const QJsonValue &v : a)
        r.append(v.toString());
    return r;
}

} // namespace

TSayfaGoruntusu TSayfaGoruntusu::FromJson(const QByteArray &aJson)
{
    QJsonParseError hata{};
    const QJsonDocument doc = QJsonDocument::fromJson(aJson, &hata);
    if (hata.error != QJsonParseError::NoError || !doc.isObject())
        throw Exception(QStringLiteral("Sayfa okunamadı: sayfa beklenen biçimde yanıt vermedi."));
    const QJsonObject o = doc.object();
    TSayfaGoruntusu s;
    s.Adres = o.value(QLatin1String("adres")).toString();
    s.Kaynak = o.value(QLatin1String("kaynak")).toString();
    s.Odak = o.value(QLatin1String("odak")).toString();
    for (const QJsonValue &t : o.value(QLatin1String("tablolar")).toArray()) {
        QList<QStringList> satirlar;
        for (const QJsonValue &r : t.toArray())
            satirlar.append(Metinler(r.toArray()));
        s.Tablolar.append(std::move(satirlar));
    }
    for (const QJsonValue &f : o.value(QLatin1String("formlar")).toArray()) {
        QList<TSayfaOgesi> ogeler;
        for (const QJsonValue &e : f.toArray())
            ogeler.append(OgeOku(e.toObject()));
        s.Formlar.append(std::move(ogeler));
    }
    const QJsonArray idli = o.value(QLatin1String("idli")).toArray();
    s.IdliOgeler.reserve(idli.size());
    for (const QJsonValue &e : idli)
        s.IdliOgeler.append(OgeOku(e.toObject()));
    s.Tanimlar = Metinler(o.value(QLatin1String("dd")).toArray());
    return s;
}

const QString &SayfaGoruntusuBetigi()
{
    // The markup and text of an element are taken up to 64 KB: the labels
    // the readers look at are small, and a container's whole page is not
    // copied once per level. An element of text alone gives its text without
    // the layout innerText asks for (blanks folded as innerText folds them).
    static const QString betik = QStringLiteral(R"js((function () {
  var SINIR = 65536;
  function oge(e) {
    var t = e.tagName || '';
    var o = { t: t.toUpperCase(), i: e.id || '', c: typeof e.className === 'string' ? e.className : '' };
    if (t === 'INPUT' || t === 'SELECT' || t === 'TEXTAREA' || t === 'BUTTON') {
      o.n = e.name || '';
      o.y = e.type || '';
      o.v = e.value == null ? '' : String(e.value);
      if (t === 'INPUT') o.k = !!e.checked;
      if (t === 'SELECT') {
        o.s = e.selectedIndex;
        var secili = e.selectedIndex >= 0 ? e.options[e.selectedIndex] : null;
        o.o = secili ? secili.innerText : '';
      }
    } else {
      var n = e.getAttribute ? e.getAttribute('name') : null;
      if (n !== null) o.n = n;
      var h = e.innerHTML;
      if (h.length <= SINIR) { o.h = h; o.x = h.indexOf('<') < 0 ? e.textContent.replace(/[ \t\n\r\f]+/g, ' ') : e.innerText; }
    }
    return o;
  }
  var r = { adres: String(document.location.href), kaynak: document.documentElement ? document.documentElement.outerHTML : '',
            odak: document.activeElement && document.activeElement.id ? document.activeElement.id : '',
            tablolar: [], formlar: [], idli: [], dd: [] };
  var i, j, k;
  var tablolar = document.body ? document.body.getElementsByTagName('table') : [];
  for (i = 0; i < tablolar.length; i++) {
    var satirlar = [], rows = tablolar[i].rows;
    for (j = 0; j < rows.length; j++) {
      var hucreler = [], cells = rows[j].cells;
      for (k = 0; k < cells.length; k++) hucreler.push(cells[k].innerText);
      satirlar.push(hucreler);
    }
    r.tablolar.push(satirlar);
  }
  for (i = 0; i < document.forms.length; i++) {
    var ogeler = [], els = document.forms[i].elements;
    for (j = 0; j < els.length; j++) ogeler.push(oge(els[j]));
    r.formlar.push(ogeler);
  }
  var hepsi = document.getElementsByTagName('*');
  for (i = 0; i < hepsi.length; i++) if (hepsi[i].id) r.idli.push(oge(hepsi[i]));
  var dd = document.getElementsByTagName('dd');
  for (i = 0; i < dd.length; i++) r.dd.push(dd[i].innerText);
  return JSON.stringify(r);
})())js");
    return betik;
}
