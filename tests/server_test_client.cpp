// A second user of a catalog on a server, run as a process of its own by the
// server tests: one data module, driven by commands on standard input, one
// answer line per command on standard output.
//
//   search N DIGIT WORD...   N selections of the companies having every WORD
//                            and DIGIT in their name, each stored as the
//                            program stores a search; each is checked at once
//                            -> "ok ID..." or "bad ..."
//   notes N COMPANY...       N rounds of writing a note to every COMPANY
//                            (the text names this user and the round, some
//                            rounds empty it) -> "ok"
//   note COMPANY TEXT        -> "ok", "lost" (EConnectionLost), "error TEXT"
//   getnote COMPANY          -> "note TEXT" (or "lost", "error")
//   index                    rows of a keyword index -> "rows N" (or ...)
//   quit
#include "server_fixture.h"

#include "catalog/connection_loss.h"
#include "catalog/dazi_data.h"
#include "catalog/search_sql.h"
#include "catalog/selection_conditions.h"
#include "catalog/selection_ids.h"
#include "platform/fb/fb.h"

#include <algorithm>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace server_test;

std::string user;

std::vector<int> members(catalog::TDaziData& data, int selection) {
    fb::ResultSet& rows =
        data.OpenSQL("SELECT DISTINCT CompanyID FROM Selections WHERE SelectionID = " + std::to_string(selection));
    std::vector<int> found;
    while (rows.next())
        found.push_back(rows.getInt(0));
    data.CloseDataSet();
    std::sort(found.begin(), found.end());
    return found;
}

std::string search(catalog::TDaziData& data, int count, char digit, const std::vector<std::string>& words) {
    const catalog::TQueryConditions conditions = {KeywordCondition(words), NameCondition(digit)};
    const std::vector<int> expected = CompaniesWith(words, digit);
    std::string name = user;
    for (const std::string& w : words)
        name.append(" ").append(w);
    std::ostringstream answer;
    answer << "ok";
    for (int i = 0; i < count; ++i) {
        const int id = catalog::StoreNewSelection(data, {name, catalog::ConditionsToText(conditions)}, [&](int newId) {
            catalog::CreateSelection(data, newId, conditions, true);
        });
        if (id <= 0 || members(data, id) != expected)
            return "bad selection " + std::to_string(id) + " of " + name;
        answer << ' ' << id;
    }
    return answer.str();
}

std::string noteText(int company, int round) {
    return user + " " + std::to_string(company) + " " + std::to_string(round) + " " + std::string(30000, '.') + " end";
}

std::string run(catalog::TDaziData& data, const std::string& line) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    try {
        if (command == "search") {
            int count = 0;
            char digit = '0';
            in >> count >> digit;
            std::vector<std::string> words;
            for (std::string w; in >> w;)
                words.push_back(w);
            return search(data, count, digit, words);
        }
        if (command == "notes") {
            int rounds = 0;
            in >> rounds;
            std::vector<int> companies;
            for (int c; in >> c;)
                companies.push_back(c);
            for (int round = 0; round < rounds; ++round)
                for (int company : companies)
                    data.SetNote(company, round % 4 == 3 && round + 1 < rounds ? std::string() : noteText(company, round));
            return "ok";
        }
        if (command == "note") {
            int company = 0;
            in >> company;
            std::string text;
            std::getline(in >> std::ws, text);
            data.SetNote(company, text);
            return "ok";
        }
        if (command == "getnote") {
            int company = 0;
            in >> company;
            return "note " + data.GetNote(company);
        }
        if (command == "index") {
            data.OpenIndexedTopics({"name", "db:keywords/keyword"});
            int rows = 0;
            while (data.DataSet().next())
                ++rows;
            data.CloseDataSet();
            return "rows " + std::to_string(rows);
        }
        return "error unknown command " + command;
    } catch (const catalog::EConnectionLost&) {
        return "lost";
    } catch (const std::exception& e) {
        std::string text = e.what();
        std::replace(text.begin(), text.end(), '\n', ' ');
        return "error " + text;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: server_test_client DATABASE USER\n";
        return 2;
    }
    fb::usePrivateRoot(MARVENIC_FIREBIRD_ROOT);
    user = argv[2];
    catalog::TDaziData data;
    data.Connect("fbclient.dll", argv[1]);
    std::cout << (data.Connected() ? "ready" : "unconnected") << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
        if (line == "quit")
            break;
        std::cout << run(data, line) << std::endl;
    }
    data.Disconnect();
    return 0;
}
