// Stands in for the browser that the test installer puts in place.
int main() {
    return 0;
}
