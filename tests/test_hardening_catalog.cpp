// Hostile rows of a fixture catalog.
#include "catalog_fixture.h"

#include "catalog/search_sql.h"

#include <gtest/gtest.h>

using namespace catalog;
using namespace catalog_test;

// --- Long search values -------------------------------------------------------------

TEST_F(CatalogTest, SearchValuesLongerThanTheFieldFindNothing) {
    const auto search = [&](const TQueryConditions& conditions) {
        CreateSelection(data, 60, conditions, true);
        std::vector<int> found;
        auto rs = direct().open("SELECT CompanyID FROM Selections WHERE SelectionID = 60 ORDER BY 1");
        while (rs->next())
            found.push_back(rs->getInt(0));
        direct().execute("DELETE FROM Selections WHERE SelectionID = 60");
        return found;
    };
    const std::string longValue(300, 'a');
    EXPECT_EQ(search({{"db:Images/ImageName", longValue, false}}), std::vector<int>{});
    EXPECT_EQ(search({{"db:Images/ImageName", std::string(5000, 'z'), false}}), std::vector<int>{});
    EXPECT_EQ(search({{"name", std::string(5000, 'a'), false}}), std::vector<int>{});
    EXPECT_EQ(search({{"db:Images/ImageName", longValue, true}}),
              (std::vector<int>{10, 10, 10, 10, 10, 10, 11, 12, 13}));
    // Short values still match as before.
    EXPECT_EQ(search({{"db:Images/ImageName", "png", false}}), (std::vector<int>{10, 11, 12, 13}));
}
