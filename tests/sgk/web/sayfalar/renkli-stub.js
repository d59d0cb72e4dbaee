// Stand-ins of the site's date picker and autocomplete, logging to window.__log.
window.__log = [];
function __yaz(s) { window.__log.push(s); }
(function ($) {
  $.fn.datepicker = function (komut, deger) {
    if (komut === 'setDate') __yaz('date:' + this.attr('id') + ':' + deger);
    return this;
  };
  $.fn.autocomplete = function (komut, deger) {
    var alan = this;
    var id = alan.attr('id');
    var w = $('#menu_' + id);
    if (!w.length) {
      w = $('<ul class="ui-autocomplete" id="menu_' + id + '"></ul>').appendTo(document.body);
      w.on('click', 'li > div', function () {
        __yaz('select:' + id + ':' + $(this).text());
        alan.val($(this).text());
      });
    }
    if (komut === 'widget') return w;
    if (komut === 'search') {
      __yaz('search:' + id + ':' + deger);
      // The answer comes later, as the site's request's would.
      setTimeout(function () { w.append($('<li class="ui-menu-item"><div></div></li>').find('div').text('ilk ' + deger).end()); }, 150);
    }
    return this;
  };
})(jQuery);
function GetPatientInfo() { __yaz('info:' + document.getElementsByName('PATIENTCK')[0].value); }
function SaevDrugDescription() { __yaz('drug-saved'); }
$(function () {
  $('#PRESCRIPTIONTYPEID').on('change', function () { __yaz('type:' + $(this).val()); });
  $('#PROTOCOLNO').on('change', function () { __yaz('change:PROTOCOLNO:' + $(this).val()); });
  $('#CONTACTINFORMATION').on('change', function () { __yaz('change:CONTACTINFORMATION:' + $(this).val()); });
  $('[id^=datamatrix_0]').on('keypress', function (e) { if (e.which === 13) __yaz('dm:' + this.id + ':' + $(this).val()); });
});
