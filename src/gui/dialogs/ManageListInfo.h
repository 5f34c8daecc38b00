#pragma once

#include <vector>

/** One column of a managed rule list: its title and its width at the classic font. */
struct ManageColumn
{
    const char* title;
    int width;
};

/** What differs between the four managed rule lists, apart from the item type. */
struct ManageListInfo
{
    const char* objectName;
    const char* title; // appended to "Manage "
    std::vector<ManageColumn> columns;
    int storeFailedMessage;
    int renameFailedMessage;
    int helpContext;
};
