/*
 * Turns company records into address and phone text and serves them to Qt views through a table
 * model whose rows are a cache that fills itself. SetRows replaces the rows in one model reset.
 * When a view asks data() for an empty address or phone, the row is loaded, at most once per load
 * pass counted by m_pass, and never while a TNoLoads guard exists. LoadRow calls the loader given
 * to SetRowLoader, stamps the row with the current pass before trying, and records a failure in
 * Unreadable. data() swallows a failure and hands only the first one of each fill to the error
 * handler, while EnsureLoaded lets it propagate. Check states live in the rows and are exposed
 * only on the name column while check boxes are on.
 */
#include "search/companies_table_model.h"

#include "catalog/entities.h"
#include "catalog/formatting.h"
#include "catalog/records.h"
#include "lang/lang_util.h"
#include "platform/text/cp1251.h"

#include <QColor>

#include <utility>

namespace search {

TCompanyCells FormatCompanyCells(std::string_view header, std::string_view record, bool english) {
    xml::XmlDocument document;
    catalog::LoadXMLText(header, record, document);
    const xml::XmlNode company = catalog::FindNodeByPath(document, "company");
    TCompanyCells cells;
    // The company node is passed whole, so the chosen formatter decides which of its fields make
    // up the address.
    cells.Address = english ? catalog::FormatAddressEnglish(company) : catalog::FormatAddressRussian(company);
    // GetValueByPath takes the first element of each step: the first phone.
    cells.Phone = catalog::FormatPhone(catalog::GetValueByPath(document, "company/phone/@code"),
                                       catalog::GetValueByPath(document, "company/phone"));
    return cells;
}

TCompaniesTableModel::TCompaniesTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TCompaniesTableModel::SetRows(std::vector<TCompanyRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    // A new fill gets its own first failure reported again, because data() checks this flag before
    // calling the error handler.
    m_failureReported = false;
    endResetModel();
}

QString TCompaniesTableModel::UnreadableText() { return lang::Translate(QStringLiteral("Запись не читается")); }

void TCompaniesTableModel::LoadRow(TCompanyRow& row) const {
    // Stamping the pass before the load means a row that fails or comes back with an empty cell is
    // not tried again until NewPass. A company with no phone therefore costs one read per pass,
    // not one for every cell a view asks for. Without a loader the row is still stamped and stays
    // empty.
    row.LoadedPass = m_pass;
    if (!m_loader)
        return;
    try {
        // The cells are assigned only after the loader returns, so when it throws the row keeps
        // whatever text it had before.
        TCompanyCells cells = m_loader(row.CompanyID);
        row.Cells[AddressColumn] = std::move(cells.Address);
        row.Cells[PhoneColumn] = std::move(cells.Phone);
        row.Unreadable = false;
    } catch (...) {
        row.Unreadable = true;
        // Rethrown so each caller chooses: data() swallows and reports the error, EnsureLoaded
        // passes it on.
        throw;
    }
}

void TCompaniesTableModel::EnsureLoaded(int row) {
    TCompanyRow& r = m_rows.at(static_cast<std::size_t>(row));
    // Example: the address is filled, the phone is empty, and LoadedPass equals m_pass, both 3, so
    // nothing loads. After NewPass, m_pass is 4 and the row is read again.
    if ((r.Cells[AddressColumn].empty() || r.Cells[PhoneColumn].empty()) && r.LoadedPass != m_pass)
        LoadRow(r);
}

void TCompaniesTableModel::SetCheckBoxes(bool on) {
    if (on == m_checkBoxes)
        return;
    m_checkBoxes = on;
    // Only the name column carries check boxes, so only its range is signalled, and only for the
    // check state role.
    if (!m_rows.empty())
        emit dataChanged(index(0, NameColumn), index(RowCount() - 1, NameColumn),
                         {Qt::CheckStateRole});
}

void TCompaniesTableModel::SetChecked(int row, bool checked) {
    TCompanyRow& r = m_rows.at(static_cast<std::size_t>(row));
    // An unchanged state emits nothing, so repeated setData calls with the same value cause no
    // repaint.
    if (r.Checked == checked)
        return;
    r.Checked = checked;
    const QModelIndex cell = index(row, NameColumn);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

void TCompaniesTableModel::SetAllChecked(bool checked) {
    // One signal covers every row instead of one signal per row.
    for (TCompanyRow& r : m_rows)
        r.Checked = checked;
    if (!m_rows.empty())
        emit dataChanged(index(0, NameColumn), index(RowCount() - 1, NameColumn),
                         {Qt::CheckStateRole});
}

QString TCompaniesTableModel::DisplayName(int row) const {
    const std::string& name = m_rows.at(static_cast<std::size_t>(row)).Cells[NameColumn];
    // Plain names are the rule; only a name with a reference needs the table.
    if (name.find('&') == std::string::npos)
        return text::fromCp1251(name);
    // Reached only for names that contain '&'. The entity list is set up on every such call, right
    // before the references are converted.
    catalog::InitEntityList();
    return catalog::CharTextToQString(catalog::ConvertHTMLToChar(name));
}

int TCompaniesTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no children, so tree-walking views stop at the top level.
    return parent.isValid() ? 0 : RowCount();
}

int TCompaniesTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TCompaniesTableModel::data(const QModelIndex& index, int role) const {
    // Indexes beyond the current rows, for example ones kept from before a smaller SetRows, give
    // an empty value.
    if (!index.isValid() || index.row() >= RowCount())
        return {};
    const int column = index.column();
    if (role == Qt::CheckStateRole) {
        if (column != NameColumn || !m_checkBoxes)
            return {};
        // Unchecked is returned rather than an empty value, because an empty value for this role
        // makes a view draw no box at all.
        return m_rows[static_cast<std::size_t>(index.row())].Checked ? Qt::Checked : Qt::Unchecked;
    }
    // m_rows is mutable, so this const method can fill the cache through a plain reference.
    TCompanyRow& row = m_rows[static_cast<std::size_t>(index.row())];
    if (role == Qt::ForegroundRole)
        return row.Unreadable && column == AddressColumn ? QVariant(QColor(Qt::darkGray)) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    if (column == NameColumn)
        return DisplayName(index.row());
    // The name column is never loaded; its text comes from SetRows. A cell loads only when it is
    // empty, the row has not been tried in this pass, and no TNoLoads exists, so m_noLoads must be
    // 0.
    if (row.Cells[column].empty() && row.LoadedPass != m_pass && m_noLoads == 0) {
        try {
            LoadRow(row);
        } catch (...) {
            // A view is painting: the cell stays empty (the row shows it
            // cannot be read) and the next pass tries again; the handler
            // hears of the first failure of a fill only, not of every row
            // at every paint.
            if (!m_failureReported && m_errorHandler) {
                m_failureReported = true;
                m_errorHandler(std::current_exception());
            }
        }
    }
    // The text appears only in the address cell and only while that cell is empty; a row that
    // failed after an earlier successful load keeps its old text.
    if (row.Unreadable && column == AddressColumn && row.Cells[column].empty())
        return UnreadableText();
    return text::fromCp1251(row.Cells[column]);
}

bool TCompaniesTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // While the boxes are hidden, a view cannot change the stored states, although SetChecked
    // still can.
    if (!index.isValid() || index.column() != NameColumn || role != Qt::CheckStateRole || !m_checkBoxes)
        return false;
    // Any value other than Qt::Checked, including partially checked, unchecks the row.
    SetChecked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

Qt::ItemFlags TCompaniesTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // The flag follows the same condition as the CheckStateRole branch of data(), so a box is
    // drawn only where it can also be toggled.
    if (index.column() == NameColumn && m_checkBoxes)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

QVariant TCompaniesTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount || role != Qt::DisplayRole)
        return {};
    // A caption is an empty QString until setHeaderData stores one.
    return m_captions[static_cast<std::size_t>(section)];
}

bool TCompaniesTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                         int role) {
    // Both the display role and the edit role are accepted, because setHeaderData's default role
    // is the edit role. Either one is stored as the displayed caption.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    m_captions[static_cast<std::size_t>(section)] = value.toString();
    // Views repaint just the one section that changed.
    emit headerDataChanged(orientation, section, section);
    return true;
}

}  // namespace search
